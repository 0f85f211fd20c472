/*
 * Carries reads and writes of one HID device through a HidFile opened by the device handles. The
 * transport serves FlushInput, WriteReport and ReadReport, while StartReader runs a background
 * loop of short reads. Every read goes through ReadFrom, which reads a whole input report into a
 * scratch buffer under a deadline on the clock, copies what fits into the caller's buffer and lets
 * the framing finish it. Writes are put into the framing's output form and are given a fixed time
 * limit. Without an open transport, the calls return false or Gone.
 */
#include "platform/windows/WinHidDevice.h"

#include <algorithm>
#include <utility>

#include "platform/windows/OverlappedIo.h"

namespace otpix::platform::windows {
namespace {

using toollink::HidReadResult;

// How long one background read waits before it looks at the stop flag again.
constexpr std::chrono::milliseconds kReaderWait{50};
// A tool takes an output report at once; one that does not within this is not answering.
constexpr std::chrono::milliseconds kWriteLimit{1000};

}  // namespace

WinHidDevice::WinHidDevice(HidSystem& system, std::wstring path, const HidFacts& facts,
                           const base::Clock& clock)
    : system_(system),
      path_(std::move(path)),
      info_{facts.vendorId, facts.productId, facts.productString, facts.serialNumber},
      framing_(facts.inputReportLength, facts.outputReportLength, true),
      clock_(clock) {}

void WinHidDevice::StartReader(std::function<void(std::vector<std::uint8_t> report)> deliver) {
  // Each background read resizes the report to the full input length and waits at most
  // kReaderWait, so the reader gets back to its stop flag about every 50 ms.
  auto readOnce = [this](HidFile& file, std::vector<std::uint8_t>& report) {
    report.resize(framing_.InputLength());
    return ReadFrom(file, report, kReaderWait).result;
  };
  handles_.StartReader(std::move(readOnce), std::move(deliver));
}

bool WinHidDevice::FlushInput() {
  // Without an open transport there is no queue to flush, so the result is false.
  HidFile* transport = handles_.Transport();
  return transport != nullptr && transport->FlushQueue();
}

bool WinHidDevice::WriteReport(std::span<const std::uint8_t> report) {
  HidFile* transport = handles_.Transport();
  // An empty report, or a device without output reports, is refused before anything reaches the
  // system.
  if (transport == nullptr || report.empty() || framing_.OutputLength() == 0) return false;
  // OutputBytes gives the report in the form the system writes; a write that is not taken within
  // kWriteLimit (one second) counts as failed.
  return WriteWithin(*transport, framing_.OutputBytes(report), kWriteLimit);
}

HidReadResult WinHidDevice::ReadReport(std::span<std::uint8_t> buffer,
                                       std::chrono::milliseconds timeout) {
  HidFile* transport = handles_.Transport();
  // Gone tells the caller that no handle is open.
  if (transport == nullptr) return HidReadResult::Gone;
  return ReadFrom(*transport, buffer, timeout).result;
}

DeadlineReadResult WinHidDevice::ReadFrom(HidFile& file, std::span<std::uint8_t> report,
                                          std::chrono::milliseconds timeout) const {
  // The system reads only into a buffer that holds a whole input report.
  std::vector<std::uint8_t> whole(framing_.InputLength());
  // ReadWithin drives ReadOnce against the clock until the timeout, and returns the outcome
  // together with the number of bytes read.
  const DeadlineReadResult read = ReadWithin(
      [&](std::chrono::milliseconds wait) { return ReadOnce(file, whole, wait); }, clock_, timeout);
  if (read.result == HidReadResult::Report) {
    // Copies the least of the caller's space, the scratch size and the bytes read: a 65-byte
    // report read into a 64-byte buffer copies 64.
    const std::size_t copied = std::min({report.size(), whole.size(), read.length});
    std::copy_n(whole.begin(), copied, report.begin());
    // The framing finishes the caller's buffer using the copied count, so it works only on bytes
    // that came from the device.
    framing_.CompleteRead(report, copied);
  }
  return read;
}

}  // namespace otpix::platform::windows
