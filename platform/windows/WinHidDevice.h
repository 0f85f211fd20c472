#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Clock.h"
#include "platform/DeadlineRead.h"
#include "platform/DeviceHandles.h"
#include "platform/PlatformHidDevice.h"
#include "platform/ReportFraming.h"
#include "platform/windows/HidSystem.h"

namespace otpix::platform::windows {

// A plugged HID device reached through hid.dll; Windows queues every input report for each open
// handle, so the transport and the background reader each see every report. The system must
// outlive the device.
class WinHidDevice final : public PlatformHidDevice {
 public:
  WinHidDevice(HidSystem& system, std::wstring path, const HidFacts& facts,
               const base::Clock& clock);

  const std::wstring& Path() const { return path_; }
  const toollink::HidDeviceInfo& Info() const override { return info_; }
  std::size_t InputReportLength() const override { return framing_.InputLength(); }
  std::size_t OutputReportLength() const override { return framing_.OutputLength(); }

  [[nodiscard]] bool FlushInput() override;
  [[nodiscard]] bool WriteReport(std::span<const std::uint8_t> report) override;
  [[nodiscard]] toollink::HidReadResult ReadReport(std::span<std::uint8_t> buffer,
                                                   std::chrono::milliseconds timeout) override;

  [[nodiscard]] bool Open() override { return handles_.Open(); }
  void Close() override { handles_.Close(); }
  bool IsOpen() const { return handles_.IsOpen(); }
  void StartReader(std::function<void(std::vector<std::uint8_t> report)> deliver) override;
  void StopReader() override { handles_.StopReader(); }

 private:
  [[nodiscard]] DeadlineReadResult ReadFrom(HidFile& file, std::span<std::uint8_t> report,
                                            std::chrono::milliseconds timeout) const;

  HidSystem& system_;
  std::wstring path_;
  toollink::HidDeviceInfo info_;
  // Windows always hands over the report ID first, numbered reports or not.
  ReportFraming framing_;
  const base::Clock& clock_;
  // Last, so that the reader ends before what it reads with goes.
  DeviceHandles<HidFile> handles_{[this] { return system_.Open(path_); }};
};

}  // namespace otpix::platform::windows
