#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <span>
#include <vector>

#include "base/ManualClock.h"
#include "toollink/HidController.h"

namespace otpix::testsupport {

// One HID report as bytes, report ID at byte 0.
using Report = std::vector<std::uint8_t>;

// A recording HID device with scripted input, for byte-exact tests of everything that talks to
// a tool. Single-threaded.
//
// - Every written report is recorded exactly as written (Written()).
// - Input: after each write the responder is asked for the reports the tool sends in answer; by
//   default every request gets an ordinary reply with its message ID and no data. QueueInput adds
//   reports at once (a flush before the next write discards them, as on a real tool).
// - Reads take queued reports in order. With a clock attached (UseClock), a read that finds
//   nothing advances the fake time by its whole timeout and each report read costs the given
//   latency, so exchange deadlines run without real waiting.
// - Unplug() makes reads report Gone and writes fail; FailFlush/FailWrite script those faults.
class FakeHidDevice final : public toollink::HidDevice {
 public:
  using Responder = std::function<std::vector<Report>(std::span<const std::uint8_t> request)>;

  explicit FakeHidDevice(toollink::HidDeviceInfo info, std::size_t inputReportLength = 65,
                         std::size_t outputReportLength = 65);

  const toollink::HidDeviceInfo& Info() const override { return info_; }
  std::size_t InputReportLength() const override { return inputReportLength_; }
  std::size_t OutputReportLength() const override { return outputReportLength_; }
  [[nodiscard]] bool FlushInput() override;
  [[nodiscard]] bool WriteReport(std::span<const std::uint8_t> report) override;
  [[nodiscard]] toollink::HidReadResult ReadReport(std::span<std::uint8_t> buffer,
                                                   std::chrono::milliseconds timeout) override;

  void SetResponder(Responder responder) { responder_ = std::move(responder); }
  // Answers every request with an ordinary reply carrying data from reply byte 4.
  void AnswerWith(std::vector<std::uint8_t> data);
  void QueueInput(Report report) { input_.push_back(std::move(report)); }
  void UseClock(base::ManualClock* clock, std::chrono::milliseconds latencyPerReport = {});
  void Unplug() { gone_ = true; }
  void FailFlush(bool fail) { failFlush_ = fail; }
  void FailWrite(bool fail) { failWrite_ = fail; }

  [[nodiscard]] const std::vector<Report>& Written() const { return written_; }
  void ClearWritten() { written_.clear(); }
  // The timeout each read was given, in order.
  [[nodiscard]] const std::vector<std::chrono::milliseconds>& ReadTimeouts() const {
    return readTimeouts_;
  }

  // Report builders (input report length long, report ID 0).
  // An ordinary reply to request: its message ID in byte 2, data from byte 4.
  [[nodiscard]] Report Reply(std::span<const std::uint8_t> request,
                             std::initializer_list<std::uint8_t> data = {}, std::uint8_t kind = 0,
                             std::uint8_t toolId = 0) const;
  [[nodiscard]] Report Reply(std::span<const std::uint8_t> request,
                             std::span<const std::uint8_t> data, std::uint8_t kind = 0,
                             std::uint8_t toolId = 0) const;
  // An error reply (kind 0xE) carrying code in bytes 4 and 5.
  [[nodiscard]] Report ErrorReply(std::span<const std::uint8_t> request, std::uint16_t code) const;
  // Any input report: byte 1 = toolId << 4 | kind, then bytes from byte 2 on.
  [[nodiscard]] Report Input(std::uint8_t kind, std::initializer_list<std::uint8_t> fromByte2,
                             std::uint8_t toolId = 0) const;

 private:
  toollink::HidDeviceInfo info_;
  std::size_t inputReportLength_;
  std::size_t outputReportLength_;
  Responder responder_;
  std::deque<Report> input_;
  std::vector<Report> written_;
  std::vector<std::chrono::milliseconds> readTimeouts_;
  base::ManualClock* clock_ = nullptr;
  std::chrono::milliseconds latency_{0};
  bool gone_ = false;
  bool failFlush_ = false;
  bool failWrite_ = false;
};

}  // namespace otpix::testsupport
