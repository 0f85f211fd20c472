#pragma once

#include <deque>
#include <functional>
#include <memory>

#include "base/Clock.h"
#include "base/Dispatcher.h"
#include "sim/SimTool.h"
#include "sim/ToolFaults.h"
#include "toollink/HidController.h"

namespace otpix::sim {

// What the simulated devices share with their controller: time, the UI-thread dispatcher and
// the handlers the tool list attached.
struct SimHidHub {
  base::Clock& clock;
  base::Dispatcher& dispatcher;
  toollink::HidDataHandler dataHandler;
  std::function<void(bool arrived)> deviceChangeHandler;
  std::function<void()> fusesChangedHandler;  // a chip's fuses changed during an exchange

  void NoticeDeviceChange(bool arrived);
};

// One simulated HID device: a configuration tool (answering synchronously: a written request
// queues its reply for the next read) or, without a tool, any other HID device such as a mouse.
class SimHidDevice : public toollink::HidDevice, public std::enable_shared_from_this<SimHidDevice> {
 public:
  // How long a streaming tool takes to send its next measurement report.
  static constexpr std::chrono::milliseconds StreamingInterval{10};

  SimHidDevice(toollink::HidDeviceInfo info, std::shared_ptr<SimHidHub> hub,
               std::unique_ptr<SimTool> tool, ToolFaults faults);

  const toollink::HidDeviceInfo& Info() const override { return info_; }
  std::size_t InputReportLength() const override { return ReportLength; }
  std::size_t OutputReportLength() const override { return ReportLength; }
  [[nodiscard]] bool FlushInput() override;
  [[nodiscard]] bool WriteReport(std::span<const std::uint8_t> report) override;
  [[nodiscard]] toollink::HidReadResult ReadReport(std::span<std::uint8_t> buffer,
                                                   std::chrono::milliseconds timeout) override;

  [[nodiscard]] SimTool* Tool() const { return tool_.get(); }
  [[nodiscard]] bool Present() const { return present_; }
  void SetCheckedOut(bool checkedOut) { checkedOut_ = checkedOut; }
  // A streaming tool sends its next measurement report; any other device does nothing.
  void SendStreamingReport();
  // Pulls the device out or plugs it back in, with a device-change notice.
  void SetPresent(bool present);

 private:
  // An input report on its way: it can be read once the clock reaches its arrival.
  struct Travelling {
    Report report;
    std::chrono::steady_clock::time_point arrival;
  };

  // Sends an input report: to the transport's read and to the background reader. It arrives
  // after journeys times the latency: a reply travels as its request did, then back.
  void Emit(const Report& report, int journeys);

  toollink::HidDeviceInfo info_;
  std::shared_ptr<SimHidHub> hub_;
  std::unique_ptr<SimTool> tool_;
  ToolFaults faults_;
  std::deque<Travelling> input_;
  unsigned exchanges_ = 0;
  std::uint8_t lastMessageId_ = 0;
  bool present_ = true;
  bool checkedOut_ = false;
  bool unplugWhenRead_ = false;
};

}  // namespace otpix::sim
