/*
 * Transport over the handles kept by DeviceHandles. Writes and foreground reads use the transport
 * handle; the background reader reads through a second handle of its own. Every read goes through
 * ReadWithin with the device's clock, and the framing decides which bytes are read into and
 * completes the report afterwards.
 */
#include "platform/HidapiDevice.h"

#include <utility>

namespace otpix::platform {
namespace {

using toollink::HidReadResult;

// How long one background read waits before it looks at the stop flag again.
constexpr std::chrono::milliseconds kReaderWait{50};
// A tool queues few reports; the bound keeps a flush finite while a tool streams fast.
constexpr int kMostReportsFlushed = 1024;

}  // namespace

HidapiDevice::HidapiDevice(std::string path, toollink::HidDeviceInfo info, ReportFraming framing,
                           const base::Clock& clock)
    : path_(std::move(path)), info_(std::move(info)), framing_(framing), clock_(clock) {}

void HidapiDevice::StartReader(std::function<void(std::vector<std::uint8_t> report)> deliver) {
  // The vector is sized to a full input report before every read; each wait ends after
  // kReaderWait, so a stop is noticed within about that time.
  auto readOnce = [this](HidapiHandle& handle, std::vector<std::uint8_t>& report) {
    report.resize(framing_.InputLength());
    return ReadFrom(handle, report, kReaderWait).result;
  };
  handles_.StartReader(std::move(readOnce), std::move(deliver));
}

bool HidapiDevice::FlushInput() {
  HidapiHandle* transport = handles_.Transport();
  // No transport handle means the device is closed, and the flush fails.
  if (transport == nullptr) return false;
  std::vector<std::uint8_t> discarded(framing_.InputLength());
  for (int i = 0; i < kMostReportsFlushed; ++i) {
    // Zero-wait reads take only reports already queued; the first empty read means the queue is
    // drained.
    switch (ReadFrom(*transport, discarded, std::chrono::milliseconds::zero()).result) {
      case HidReadResult::Report:
        break;
      case HidReadResult::Timeout:
        return true;
      case HidReadResult::Gone:
        return false;
    }
  }
  // After kMostReportsFlushed reports the flush counts as done even if reports keep arriving.
  return true;
}

bool HidapiDevice::WriteReport(std::span<const std::uint8_t> report) {
  HidapiHandle* transport = handles_.Transport();
  // An empty report is refused before the framing sees it.
  if (transport == nullptr || report.empty()) return false;
  return transport->Write(framing_.OutputBytes(report));
}

HidReadResult HidapiDevice::ReadReport(std::span<std::uint8_t> buffer,
                                       std::chrono::milliseconds timeout) {
  HidapiHandle* transport = handles_.Transport();
  // A closed device reads as gone, not as a timeout.
  if (transport == nullptr) return HidReadResult::Gone;
  return ReadFrom(*transport, buffer, timeout).result;
}

DeadlineReadResult HidapiDevice::ReadFrom(HidapiHandle& handle, std::span<std::uint8_t> report,
                                          std::chrono::milliseconds timeout) const {
  const auto area = framing_.ReadArea(report);
  const DeadlineReadResult read = ReadWithin(
      [&](std::chrono::milliseconds wait) { return handle.Read(area, wait); }, clock_, timeout);
  // CompleteRead gets the byte count only when a report arrived; on a timeout or loss the buffer
  // is left as the read left it.
  if (read.result == HidReadResult::Report) framing_.CompleteRead(report, read.length);
  return read;
}

}  // namespace otpix::platform
