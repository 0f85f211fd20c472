// program --each-tool on simulated tools that take 1 ms per report, run in process.
//   simulated_ms      how long the run took in simulated time (the document's elapsedMs)
//   ratio_to_one      four tools' simulated time over one tool's; goal: within 5 % of 1
//   processing_share  the program's own processing (CPU time of all its threads) per chip over
//                     the run's simulated time; goal: under 1 %
// Run the release build: build/release/bench/production/production_bench
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "cli/Cli.h"

namespace {

// A bench of tools T1, T2, ... each with a blank KSC420D and 1 ms per report.
std::string Bench(int tools) {
  std::string setup;
  for (int k = 1; k <= tools; ++k) {
    setup += (k == 1 ? "" : ";") + std::string("UT540#T") + std::to_string(k) +
             ":KSC420D,fault=latency:1";
  }
  return setup;
}

// One --each-tool program run; its simulated time in milliseconds, or -1 when it failed.
double ProgramEachTool(int tools) {
  std::ostringstream out;
  std::ostringstream err;
  std::istringstream in;
  const int status = otpix::cli::Run({"--simulate", Bench(tools), "--json", "--each-tool",
                                      "program", "KSC420", "--set", "Output Mode=Toggle"},
                                     {out, err, in, false});
  if (status != 0) return -1;
  return nlohmann::json::parse(out.str())["elapsedMs"].get<double>();
}

double SimulatedMsOfOne() {
  static const double one = ProgramEachTool(1);
  return one;
}

void BM_EachToolProgram(benchmark::State& state) {
  const int tools = static_cast<int>(state.range(0));
  double simulated = 0;
  double cpuMs = 0;
  for (auto _ : state) {
    const std::clock_t started = std::clock();
    simulated = ProgramEachTool(tools);
    cpuMs += 1000.0 * static_cast<double>(std::clock() - started) / CLOCKS_PER_SEC;
    if (simulated < 0) {
      state.SkipWithError("the program run failed");
      return;
    }
  }
  const double perRun = cpuMs / static_cast<double>(state.iterations());
  state.counters["simulated_ms"] = simulated;
  state.counters["ratio_to_one"] = simulated / SimulatedMsOfOne();
  // The chips of one run are programmed side by side over its whole simulated time.
  state.counters["processing_share"] = perRun / tools / simulated;
}

}  // namespace

BENCHMARK(BM_EachToolProgram)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
