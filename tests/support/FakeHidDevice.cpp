/*
 * Records every written report, turns each one into queued input through the responder, and serves
 * reads from that queue in order, optionally moving a manual clock so timeouts pass without real
 * waiting. The Reply, ErrorReply and Input builders put toolId << 4 | kind in byte 1.
 */
#include "tests/support/FakeHidDevice.h"

#include <algorithm>

namespace otpix::testsupport {

FakeHidDevice::FakeHidDevice(toollink::HidDeviceInfo info, std::size_t inputReportLength,
                             std::size_t outputReportLength)
    : info_(std::move(info)),
      inputReportLength_(inputReportLength),
      outputReportLength_(outputReportLength) {
  // Installs the default responder: an empty ordinary reply to every request.
  AnswerWith({});
}

bool FakeHidDevice::FlushInput() {
  if (failFlush_ || gone_) return false;
  input_.clear();
  return true;
}

bool FakeHidDevice::WriteReport(std::span<const std::uint8_t> report) {
  if (failWrite_ || gone_) return false;
  written_.emplace_back(report.begin(), report.end());
  if (responder_) {
    // Answers go behind any input already queued, so reports from QueueInput are read first.
    for (Report& reply : responder_(written_.back())) input_.push_back(std::move(reply));
  }
  return true;
}

toollink::HidReadResult FakeHidDevice::ReadReport(std::span<std::uint8_t> buffer,
                                                  std::chrono::milliseconds timeout) {
  readTimeouts_.push_back(timeout);
  if (gone_) return toollink::HidReadResult::Gone;
  if (input_.empty()) {
    // An empty queue uses up the whole timeout on the clock, so deadline logic expires in a single
    // read.
    if (clock_ != nullptr) clock_->Advance(timeout);
    return toollink::HidReadResult::Timeout;
  }
  const Report report = std::move(input_.front());
  input_.pop_front();
  if (clock_ != nullptr) clock_->Advance(latency_);
  // Zeroes the buffer first so a short report leaves no bytes from an earlier read; a longer
  // report is cut to the buffer size.
  std::fill(buffer.begin(), buffer.end(), std::uint8_t{0});
  std::copy_n(report.begin(), std::min(report.size(), buffer.size()), buffer.begin());
  return toollink::HidReadResult::Report;
}

void FakeHidDevice::AnswerWith(std::vector<std::uint8_t> data) {
  // The responder captures this, so it must not outlive the device.
  responder_ = [this, data = std::move(data)](std::span<const std::uint8_t> request) {
    return std::vector<Report>{Reply(request, data)};
  };
}

void FakeHidDevice::UseClock(base::ManualClock* clock, std::chrono::milliseconds latencyPerReport) {
  clock_ = clock;
  latency_ = latencyPerReport;
}

Report FakeHidDevice::Reply(std::span<const std::uint8_t> request,
                            std::initializer_list<std::uint8_t> data, std::uint8_t kind,
                            std::uint8_t toolId) const {
  return Reply(request, std::span<const std::uint8_t>(data.begin(), data.size()), kind, toolId);
}

Report FakeHidDevice::Reply(std::span<const std::uint8_t> request,
                            std::span<const std::uint8_t> data, std::uint8_t kind,
                            std::uint8_t toolId) const {
  // The report is at least the input report length, and longer data makes it grow: 70 data bytes
  // with the default length of 65 give a report of 74 bytes.
  Report report(std::max<std::size_t>(inputReportLength_, 4 + data.size()), 0);
  // With toolId 7 and kind 0x0E the byte is 0x7E; kind is masked to four bits, and toolId bits
  // above four are dropped by the 8-bit cast.
  report[1] = static_cast<std::uint8_t>(toolId << 4 | (kind & 0x0F));
  // Byte 2 echoes byte 1 of the request, or is 0 when the request is too short to have one.
  report[2] = request.size() > 1 ? request[1] : 0;
  std::copy(data.begin(), data.end(), report.begin() + 4);
  return report;
}

Report FakeHidDevice::ErrorReply(std::span<const std::uint8_t> request, std::uint16_t code) const {
  // The code 0x0A02 becomes the data bytes 0x0A and 0x02, which land in bytes 4 and 5.
  return Reply(request,
               {static_cast<std::uint8_t>(code >> 8), static_cast<std::uint8_t>(code & 0xFF)},
               0x0E);
}

Report FakeHidDevice::Input(std::uint8_t kind, std::initializer_list<std::uint8_t> fromByte2,
                            std::uint8_t toolId) const {
  Report report(std::max<std::size_t>(inputReportLength_, 2 + fromByte2.size()), 0);
  report[1] = static_cast<std::uint8_t>(toolId << 4 | (kind & 0x0F));
  std::copy(fromByte2.begin(), fromByte2.end(), report.begin() + 2);
  return report;
}

}  // namespace otpix::testsupport
