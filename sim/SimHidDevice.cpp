/*
 * Simulates one HID device on the shared hub: each written report is answered at once by the tool
 * with the injected faults applied, and every reply or measurement is queued with a simulated
 * arrival time. ReadReport drains that queue against the hub's clock, while a checked-out device
 * also has each report posted to the data handler.
 */
#include "sim/SimHidDevice.h"

#include <algorithm>
#include <utility>

namespace otpix::sim {

void SimHidHub::NoticeDeviceChange(bool arrived) {
  if (!deviceChangeHandler) return;
  dispatcher.Post([handler = deviceChangeHandler, arrived] { handler(arrived); });
}

SimHidDevice::SimHidDevice(toollink::HidDeviceInfo info, std::shared_ptr<SimHidHub> hub,
                           std::unique_ptr<SimTool> tool, ToolFaults faults)
    : info_(std::move(info)),
      hub_(std::move(hub)),
      tool_(std::move(tool)),
      faults_(std::move(faults)) {}

bool SimHidDevice::FlushInput() {
  if (!present_) return false;
  input_.clear();
  return true;
}

bool SimHidDevice::WriteReport(std::span<const std::uint8_t> report) {
  if (!present_) return false;
  // Without a tool, or with a report too short for a command, the write succeeds, gets no reply
  // and counts as no exchange.
  if (!tool_ || report.size() < 4) return true;
  ++exchanges_;
  Report request{};
  std::copy_n(report.begin(), std::min(report.size(), request.size()), request.begin());
  const std::uint8_t code = request[2];
  // Exchanges count from 1: with unplug=3 the third reply is still sent and the device leaves once
  // it is read; with silent=3 as well, the third exchange unplugs at once.
  if (faults_.unplugAfter && exchanges_ >= *faults_.unplugAfter) unplugWhenRead_ = true;
  if ((faults_.silentFrom && exchanges_ >= *faults_.silentFrom) || faults_.silentCommand == code) {
    if (unplugWhenRead_) SetPresent(false);
    return true;
  }
  Report reply;
  // Interleaved measurements are queued before the reply, so the reader meets them first.
  for (unsigned i = 0; i < faults_.interleavedReports; ++i) {
    tool_->NextStreamingReport(reply);
    Emit(reply, 2);
  }
  const auto error = std::ranges::find(faults_.errors, code, &CommandError::command);
  if (error != faults_.errors.end()) {
    tool_->Refuse(request, toollink::ToolResult{error->code}, reply);
  } else {
    const SimChip* chip = tool_->Chip();
    const std::uint64_t fusesBefore = chip != nullptr ? chip->FuseValue() : 0;
    tool_->Answer(request, reply);
    // Only a changed fuse value calls the handler; a refused command never does.
    if (chip != nullptr && chip->FuseValue() != fusesBefore && hub_->fusesChangedHandler)
      hub_->fusesChangedHandler();
  }
  // Error replies stay; any other reply becomes the any-id kind carrying the previous request's
  // message ID.
  if (faults_.staleReplies && (reply[1] & 0x0F) != ErrorKind) {
    reply[1] = static_cast<std::uint8_t>((reply[1] & 0xF0) | AnyIdReplyKind);
    reply[2] = lastMessageId_;
  }
  lastMessageId_ = request[1];
  Emit(reply, 2);
  return true;
}

toollink::HidReadResult SimHidDevice::ReadReport(std::span<std::uint8_t> buffer,
                                                 std::chrono::milliseconds timeout) {
  if (!present_) return toollink::HidReadResult::Gone;
  const auto giveUp = hub_->clock.Now() + timeout;
  if (input_.empty()) {
    // With nothing queued, a streaming tool produces one report after a single interval if the
    // timeout allows it; otherwise the whole timeout passes.
    if (!tool_ || !tool_->Streaming() || timeout < StreamingInterval) {
      hub_->clock.SleepFor(timeout);
      return toollink::HidReadResult::Timeout;
    }
    hub_->clock.SleepFor(StreamingInterval);
    SendStreamingReport();
  }
  // A report still travelling when the read gives up stays on its way for the next read.
  const auto arrival = input_.front().arrival;
  const auto now = hub_->clock.Now();
  if (arrival > giveUp) {
    if (giveUp > now)
      hub_->clock.SleepFor(std::chrono::ceil<std::chrono::milliseconds>(giveUp - now));
    return toollink::HidReadResult::Timeout;
  }
  if (arrival > now)
    hub_->clock.SleepFor(std::chrono::ceil<std::chrono::milliseconds>(arrival - now));
  const Report& report = input_.front().report;
  // Zero-filled first, so a longer buffer ends in zeros and a shorter one cuts the report off.
  std::fill(buffer.begin(), buffer.end(), 0);
  std::copy_n(report.begin(), std::min(buffer.size(), report.size()), buffer.begin());
  input_.pop_front();
  if (unplugWhenRead_ && input_.empty()) SetPresent(false);
  return toollink::HidReadResult::Report;
}

void SimHidDevice::SendStreamingReport() {
  if (!present_ || !tool_ || !tool_->Streaming()) return;
  Report measurement;
  tool_->NextStreamingReport(measurement);
  Emit(measurement, 1);
}

void SimHidDevice::SetPresent(bool present) {
  if (present == present_) return;
  present_ = present;
  unplugWhenRead_ = false;
  if (!present) {
    input_.clear();
    checkedOut_ = false;
  }
  hub_->NoticeDeviceChange(present);
}

void SimHidDevice::Emit(const Report& report, int journeys) {
  // Replies and interleaved reports travel twice the latency, streaming reports once.
  input_.push_back({report, hub_->clock.Now() + journeys * faults_.latency});
  if (!checkedOut_ || !hub_->dataHandler) return;
  hub_->dispatcher.Post([handler = hub_->dataHandler, self = shared_from_this(), report] {
    handler(self, report[0], std::span<const std::uint8_t>(report).subspan(1));
  });
}

}  // namespace otpix::sim
