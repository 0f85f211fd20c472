#pragma once

#include <array>
#include <chrono>
#include <deque>
#include <memory>
#include <vector>

#include "FuzzInput.h"
#include "base/Clock.h"
#include "toollink/HidController.h"

namespace otpix::fuzz {

// Time that passes only when something waits.
class ManualClock final : public base::Clock {
 public:
  std::chrono::steady_clock::time_point Now() const override { return now_; }
  void SleepFor(Duration duration) override { now_ += duration; }

 private:
  std::chrono::steady_clock::time_point now_{};
};

// What one exchange looked like from the tool's side: the request and whether a reply that the
// transport must take for the answer came in time, and what kind it was.
struct ScriptedExchange {
  std::uint8_t command = 0;
  bool failed = true;  // no reply in time, or an error reply
};

// A UT540 whose input reports all come from the fuzz input: after each request a few reports
// (replies with the request's message ID or another, error replies, streaming reports, stray
// bytes), each arriving after a delay also taken from the input. Reads keep to their timeout as
// hidapi does, and a read that would wait past the deadline of its exchange is a finding.
class ScriptedToolDevice final : public toollink::HidDevice {
 public:
  static constexpr std::size_t kLength = 65;

  ScriptedToolDevice(FuzzInput& input, ManualClock& clock, std::chrono::milliseconds deadline);

  const toollink::HidDeviceInfo& Info() const override { return info_; }
  std::size_t InputReportLength() const override { return kLength; }
  std::size_t OutputReportLength() const override { return kLength; }
  [[nodiscard]] bool FlushInput() override;
  [[nodiscard]] bool WriteReport(std::span<const std::uint8_t> report) override;
  [[nodiscard]] toollink::HidReadResult ReadReport(std::span<std::uint8_t> buffer,
                                                   std::chrono::milliseconds timeout) override;

  const std::vector<ScriptedExchange>& Exchanges() const { return exchanges_; }

 private:
  using Report = std::array<std::uint8_t, kLength>;
  struct Pending {
    Report report;
    std::chrono::milliseconds delay;
  };
  Report NextReport(std::span<const std::uint8_t> request);

  FuzzInput& input_;
  ManualClock& clock_;
  std::chrono::milliseconds deadline_;
  toollink::HidDeviceInfo info_;
  std::deque<Pending> pending_;
  std::vector<ScriptedExchange> exchanges_;
  std::chrono::steady_clock::time_point exchangeStart_{};
  std::uint8_t messageId_ = 0;
  bool answered_ = false;
};

// The one scripted tool, always plugged in.
class ScriptedController final : public toollink::HidController {
 public:
  explicit ScriptedController(std::shared_ptr<ScriptedToolDevice> device)
      : device_(std::move(device)) {}
  std::vector<toollink::HidDevicePtr> Enumerate() override { return {device_}; }
  [[nodiscard]] bool CheckOut(const toollink::HidDevicePtr&) override { return true; }
  void CheckIn(const toollink::HidDevicePtr&) override {}
  void SetDeviceChangeHandler(std::function<void(bool)>) override {}
  void SetDataHandler(toollink::HidDataHandler handler) override { handler_ = std::move(handler); }
  bool HasDataHandler() const override { return static_cast<bool>(handler_); }

 private:
  std::shared_ptr<ScriptedToolDevice> device_;
  toollink::HidDataHandler handler_;
};

}  // namespace otpix::fuzz
