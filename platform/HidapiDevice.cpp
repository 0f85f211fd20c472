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

HidapiDevice::~HidapiDevice() {
  Close();
}

bool HidapiDevice::Open() {
  if (!transport_) transport_ = HidapiHandle::Open(path_);
  return IsOpen();
}

void HidapiDevice::Close() {
  StopReader();
  transport_.reset();
}

void HidapiDevice::StartReader(std::function<void(std::vector<std::uint8_t> report)> deliver) {
  if (!IsOpen() || reader_) return;
  readerHandle_ = HidapiHandle::Open(path_);
  if (!readerHandle_) return;
  auto readOnce = [this](std::vector<std::uint8_t>& report) {
    report.resize(framing_.InputLength());
    const DeadlineReadResult read = ReadFrom(*readerHandle_, report, kReaderWait);
    return read.result;
  };
  reader_ = std::make_unique<BackgroundReader>(std::move(readOnce), std::move(deliver));
}

void HidapiDevice::StopReader() {
  reader_.reset();
  readerHandle_.reset();
}

bool HidapiDevice::FlushInput() {
  if (!transport_) return false;
  std::vector<std::uint8_t> discarded(framing_.InputLength());
  for (int i = 0; i < kMostReportsFlushed; ++i) {
    switch (ReadFrom(*transport_, discarded, std::chrono::milliseconds::zero()).result) {
      case HidReadResult::Report:
        break;
      case HidReadResult::Timeout:
        return true;
      case HidReadResult::Gone:
        return false;
    }
  }
  return true;
}

bool HidapiDevice::WriteReport(std::span<const std::uint8_t> report) {
  if (!transport_ || report.empty()) return false;
  return transport_->Write(framing_.OutputBytes(report));
}

HidReadResult HidapiDevice::ReadReport(std::span<std::uint8_t> buffer,
                                       std::chrono::milliseconds timeout) {
  if (!transport_) return HidReadResult::Gone;
  return ReadFrom(*transport_, buffer, timeout).result;
}

DeadlineReadResult HidapiDevice::ReadFrom(HidapiHandle& handle, std::span<std::uint8_t> report,
                                          std::chrono::milliseconds timeout) const {
  const auto area = framing_.ReadArea(report);
  const DeadlineReadResult read = ReadWithin(
      [&](std::chrono::milliseconds wait) { return handle.Read(area, wait); }, clock_, timeout);
  if (read.result == HidReadResult::Report) framing_.CompleteRead(report, read.length);
  return read;
}

}  // namespace otpix::platform
