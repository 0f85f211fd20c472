// Per device instance: the report exchanges of set-up, test-mode entry, version, normal read,
// margin read and burn, and the time they take on a tool that needs 1 ms per report (request
// and reply), printed as a table; then the processor time of a whole cycle on the simulator.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "tests/drivers/SimulatedBench.h"

namespace {

using otpix::drivers::TDeviceDriver;
using otpix::drivers::test::SimulatedBench;
using otpix::drivers::test::SimulatedInstances;
using otpix::drivers::test::TSimulatedInstance;

// One step of a device cycle: its column name, and a call that runs it on a bench for one
// simulated instance and returns the tool's result.
struct Phase {
  const char* name;
  std::function<otpix::toollink::ToolResult(SimulatedBench&, const TSimulatedInstance&)> run;
};

TDeviceDriver& DriverOf(SimulatedBench& bench, const TSimulatedInstance& instance) {
  return bench.instances.Driver(instance.instance);
}

// Built once. The vector's order is both the table's column order and the order the cycle runs in,
// with set-up and test-mode entry first.
const std::vector<Phase>& Phases() {
  static const std::vector<Phase> phases{
      {"set-up", [](auto& bench, const auto& i) { return bench.SetupCT(i); }},
      {"entry", [](auto& bench, const auto& i) { return bench.EnterTestMode(i); }},
      {"version",
       [](auto& bench, const auto& i) {
         std::uint16_t version = 0;
         return DriverOf(bench, i).GetVersion(version);
       }},
      {"read",
       [](auto& bench, const auto& i) {
         // The read buffers have one element per element of the instance's burn data.
         std::vector<std::uint8_t> banks(i.burn.size());
         return DriverOf(bench, i).ReadFuses(banks);
       }},
      {"margin",
       [](auto& bench, const auto& i) {
         std::vector<std::uint8_t> banks(i.burn.size());
         return DriverOf(bench, i).VerifyFuses(banks);
       }},
      {"burn",
       [](auto& bench, const auto& i) {
         return DriverOf(bench, i).WriteFuses(i.burn, i.burnValues, false);
       }},
  };
  return phases;
}

// Indexed by the DeviceInstance value, so the names must follow the enumeration's order, and the
// value must be below 11.
const char* InstanceName(otpix::drivers::DeviceInstance instance) {
  static const char* const kNames[] = {"KSC520Device1", "KSC540Device1", "KSC420Device1",
                                       "KSC412Device1", "KSC432Device1", "KSC440Device1",
                                       "KSC442Device1", "KSC536Device1", "KSC526Device1",
                                       "KSC610Device1", "KSC510Device1"};
  return kNames[static_cast<std::size_t>(instance)];
}

// Runs every phase on a blank chip whose tool takes 1 ms per report; prints one table row.
bool PrintRow(const TSimulatedInstance& instance) {
  // The ",fault=latency:1" suffix makes the simulated tool take 1 ms per report. The times are
  // read from bench.clock, so they are simulated milliseconds.
  SimulatedBench bench(std::string("UT540:") + instance.chip + ",fault=latency:1");
  if (!bench.Ready()) {
    std::printf("%s: %s\n", instance.chip, bench.Error().c_str());
    return false;
  }
  unsigned exchanges = 0;
  // The tool's send hook counts every report. The counter is reset before each phase, so each
  // column holds only that phase's exchanges.
  bench.tool.OnSendCommands = [&](std::span<const std::uint8_t>) { ++exchanges; };
  std::printf("%-14s %-8s", InstanceName(instance.instance), instance.chip);
  unsigned totalExchanges = 0;
  auto totalTime = std::chrono::milliseconds{0};
  for (const Phase& phase : Phases()) {
    exchanges = 0;
    const auto start = bench.clock.Elapsed();
    const otpix::toollink::ToolResult result = phase.run(bench, instance);
    const auto time = bench.clock.Elapsed() - start;
    totalExchanges += exchanges;
    totalTime += time;
    // A failing phase ends the row at once with its code, and the later phases are not run on that
    // instance.
    if (!result.Ok()) {
      std::printf(" %s failed with %u\n", phase.name, unsigned{result.Code()});
      return false;
    }
    std::printf(" %4u %6lld", exchanges, static_cast<long long>(time.count()));
  }
  std::printf(" %4u %6lld\n", totalExchanges, static_cast<long long>(totalTime.count()));
  return true;
}

void PrintTable() {
  std::printf("Report exchanges and simulated milliseconds per phase (1 ms per report)\n");
  std::printf("%-14s %-8s", "instance", "chip");
  for (const Phase& phase : Phases()) std::printf(" %11s", phase.name);
  // The second header line is padded to 23 characters: the 14 and 8 of the name columns plus their
  // space. This lines up each exch/ms pair under its column.
  std::printf(" %11s\n%-23s", "total", "");
  // The <= gives one extra pair for the total column.
  for (std::size_t i = 0; i <= Phases().size(); ++i) std::printf(" %4s %6s", "exch", "ms");
  std::printf("\n");
  for (const TSimulatedInstance& instance : SimulatedInstances())
    static_cast<void>(PrintRow(instance));
  std::printf(
      "KSC610Device1's entry counts the RAM download alone; the program's routine adds\n"
      "the chip's reset and configuration writes around it.\n\n");
}

// Processor time of set-up, entry, version, reads and burn on the simulator without latency.
void BM_WholeCycle(benchmark::State& state) {
  // The benchmark argument indexes SimulatedInstances(); the DenseRange below covers 0 to
  // kDeviceInstanceCount - 1.
  const TSimulatedInstance& instance =
      SimulatedInstances()[static_cast<std::size_t>(state.range(0))];
  state.SetLabel(instance.chip);
  for (auto _ : state) {
    // Building the bench is left out of the timing; only the phases are measured.
    state.PauseTiming();
    SimulatedBench bench(std::string("UT540:") + instance.chip);
    state.ResumeTiming();
    for (const Phase& phase : Phases()) {
      // A failing phase marks the run skipped under its name, and the remaining phases still run.
      if (!phase.run(bench, instance).Ok()) state.SkipWithError(phase.name);
    }
  }
}
BENCHMARK(BM_WholeCycle)->DenseRange(0, static_cast<int>(otpix::drivers::kDeviceInstanceCount) - 1);

}  // namespace

int main(int argc, char** argv) {
  // The table is printed before the benchmark arguments are parsed.
  PrintTable();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
