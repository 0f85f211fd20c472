// Cost of the simulator on the tool link: the same exchanges as the tool link's benchmark of an
// instantly answering fake tool (linked into this program as BM_SendReceiveRoundTrip and
// BM_CommandOperation), made against a simulated UT540 with a KSC536 in its socket. Goal: the
// simulator round trip within 2x of the instant fake's. The last benchmark reports the simulated
// time of a whole fuse read when every report takes one 1 ms USB frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "base/ManualClock.h"
#include "sim/SimBench.h"
#include "toollink/KelvraDevList.h"
#include "toollink/KelvraHidTool.h"

namespace {

using namespace otpix::toollink;

// Runs posted work at once; nothing is posted while no data handler is attached.
class InlineDispatcher final : public otpix::base::Dispatcher {
 public:
  void Post(std::function<void()> work) override { work(); }
};

struct SimulatedBench {
  explicit SimulatedBench(const std::string& setup) {
    std::string error;
    bench = otpix::sim::SimBench::Create(setup, clock, dispatcher, {}, error);
    list = std::make_unique<TKelvraDevList>(bench->Controller());
    tool = std::make_unique<TKelvraHidTool>(clock);
    tool->SetKelvraDevList(list.get());
  }
  otpix::base::ManualClock clock;
  InlineDispatcher dispatcher;
  std::unique_ptr<otpix::sim::SimBench> bench;
  std::unique_ptr<TKelvraDevList> list;
  std::unique_ptr<TKelvraHidTool> tool;
};

void PerExchange(benchmark::State& state, double exchangesPerIteration) {
  state.counters["per_exchange"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * exchangesPerIteration,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_SimSendReceiveRoundTrip(benchmark::State& state) {
  SimulatedBench bench("UT540:KSC536");
  auto send = std::make_unique<TKvrByteArray>();
  auto receive = std::make_unique<TKvrByteArray>();
  (*send)[2] = 0x09;
  for (auto _ : state) {
    const otpix::toollink::ToolResult result = bench.tool->SendReceive(*send, *receive);
    benchmark::DoNotOptimize(result);
    if (!result.Ok()) state.SkipWithError("exchange failed");
  }
  PerExchange(state, 1);
}
BENCHMARK(BM_SimSendReceiveRoundTrip);

void BM_SimCommandOperation(benchmark::State& state) {
  SimulatedBench bench("UT540:KSC536");
  for (auto _ : state) {
    std::uint32_t version = 0;
    benchmark::DoNotOptimize(bench.tool->GetCTFWVersion(version));
  }
}
BENCHMARK(BM_SimCommandOperation);

// Reads all six banks of a KSC536 in test mode: 18 exchanges, as the program's normal read.
otpix::toollink::ToolResult ReadSixBanks(TKelvraHidTool& tool, TKvrByteArray& buffer) {
  for (std::uint8_t bank = 0; bank < 6; ++bank) {
    buffer[0] = 0x0A;
    buffer[1] = static_cast<std::uint8_t>(0x10 + bank);
    otpix::toollink::ToolResult result = tool.CommsWrite(std::uint8_t{2}, buffer);
    buffer[0] = 0x0B;
    if (result.Ok()) result = tool.CommsWrite(std::uint8_t{1}, buffer);
    if (result.Ok()) result = tool.CommsRead(1, buffer);
    if (!result.Ok()) return result;
  }
  return otpix::toollink::ResultOK;
}

otpix::toollink::ToolResult EnterTestMode(TKelvraHidTool& tool, TKvrByteArray& buffer) {
  const otpix::toollink::ToolResult results[] = {
      tool.SetICType(TICType::it445),
      tool.SetDUTVoltage(TDUTVoltage::dv3_3V),
      tool.SetLSVoltage(TVoltageFollow::vfVDDHI),
      tool.SetupComms(TCommsType::ctI2C, TCommsSpeed::csFast),
      tool.ConfigI2C(TI2CType::noRDY, TPullUpResistors::prConnected, 0x44, TReadyPin::rpPin10,
                     TI2CStopCommand::scUseStop, TI2CPolling::ipPollingByAddress),
      tool.StopBitControl(TStopBitControl::sbOff),
      tool.EnterTM(0, 2, 0, 0, 0, 0, 0, 0),
      tool.I2CRead(std::uint8_t{0x0F}, 1, buffer)};
  for (const otpix::toollink::ToolResult result : results)
    if (!result.Ok()) return result;
  return buffer[0] == 0xA5 ? otpix::toollink::ResultOK : otpix::toollink::NoDebugModeCode;
}

void ReadFuses(benchmark::State& state, const std::string& setup) {
  SimulatedBench bench(setup);
  auto buffer = std::make_unique<TKvrByteArray>();
  if (!EnterTestMode(*bench.tool, *buffer).Ok()) state.SkipWithError("no test mode");
  const auto start = bench.clock.Elapsed();
  for (auto _ : state) {
    if (!ReadSixBanks(*bench.tool, *buffer).Ok()) state.SkipWithError("read failed");
  }
  PerExchange(state, 18);
  state.counters["simulated_ms_per_read"] =
      static_cast<double>((bench.clock.Elapsed() - start).count()) /
      static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
}

void BM_SimReadFuses(benchmark::State& state) {
  ReadFuses(state, "UT540:KSC536");
}
BENCHMARK(BM_SimReadFuses);

void BM_SimReadFusesOneMillisecondFrames(benchmark::State& state) {
  ReadFuses(state, "UT540:KSC536,fault=latency:1");
}
BENCHMARK(BM_SimReadFusesOneMillisecondFrames);

}  // namespace
