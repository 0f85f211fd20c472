// Software overhead of one request/reply exchange: a tool that answers instantly in-process, so
// all measured time is the tool link's own. Goal: below 10 us per exchange.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <vector>

#include "toollink/KelvraDevList.h"
#include "toollink/KelvraHidTool.h"
#include "toollink/ToolIdentity.h"

namespace {

using namespace otpix::toollink;

class SteadyClock final : public otpix::base::Clock {
 public:
  std::chrono::steady_clock::time_point Now() const override {
    return std::chrono::steady_clock::now();
  }
  void SleepFor(Duration) override {}
};

// Answers each request at once with an ordinary reply carrying its message ID.
class InstantTool final : public HidDevice {
 public:
  const HidDeviceInfo& Info() const override { return info_; }
  std::size_t InputReportLength() const override { return 65; }
  std::size_t OutputReportLength() const override { return 65; }
  bool FlushInput() override { return true; }
  bool WriteReport(std::span<const std::uint8_t> report) override {
    reply_.fill(0);
    reply_[2] = report[1];
    pending_ = true;
    return true;
  }
  HidReadResult ReadReport(std::span<std::uint8_t> buffer, std::chrono::milliseconds) override {
    if (!pending_) return HidReadResult::Timeout;
    pending_ = false;
    std::copy_n(reply_.begin(), std::min(buffer.size(), reply_.size()), buffer.begin());
    return HidReadResult::Report;
  }

 private:
  HidDeviceInfo info_{KelvraVendorID, 0x0108, "Kelvra UT530", "BENCH"};
  std::array<std::uint8_t, 65> reply_{};
  bool pending_ = false;
};

class OneToolController final : public HidController {
 public:
  std::vector<HidDevicePtr> Enumerate() override { return {tool_}; }
  bool CheckOut(const HidDevicePtr&) override { return true; }
  void CheckIn(const HidDevicePtr&) override {}
  void SetDeviceChangeHandler(std::function<void(bool)>) override {}
  void SetDataHandler(HidDataHandler handler) override { hasHandler_ = static_cast<bool>(handler); }
  bool HasDataHandler() const override { return hasHandler_; }

 private:
  HidDevicePtr tool_ = std::make_shared<InstantTool>();
  bool hasHandler_ = false;
};

// One tool listed and bound to a command component, as the program holds them.
struct Bench {
  Bench() { tool->SetKelvraDevList(&list); }
  SteadyClock clock;
  OneToolController controller;
  TKelvraDevList list{controller};
  std::unique_ptr<TKelvraHidTool> tool = std::make_unique<TKelvraHidTool>(clock);
};

void BM_SendReceiveRoundTrip(benchmark::State& state) {
  Bench bench;
  auto send = std::make_unique<TKvrByteArray>();
  auto receive = std::make_unique<TKvrByteArray>();
  (*send)[2] = 0x09;
  for (auto _ : state) {
    const ToolResult result = bench.tool->SendReceive(*send, *receive);
    benchmark::DoNotOptimize(result);
    if (!result.Ok()) state.SkipWithError("exchange failed");
  }
  state.counters["per_exchange"] = benchmark::Counter(
      static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::OneK::kIs1000);
}
BENCHMARK(BM_SendReceiveRoundTrip);

// A whole command operation: clearing the buffers, framing, exchange and reply.
void BM_CommandOperation(benchmark::State& state) {
  Bench bench;
  for (auto _ : state) {
    std::uint32_t version = 0;
    benchmark::DoNotOptimize(bench.tool->GetCTFWVersion(version));
  }
}
BENCHMARK(BM_CommandOperation);

}  // namespace
