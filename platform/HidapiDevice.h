/*
 * A hidapi device behind the platform device interface. It keeps the system path, the listing
 * info, the report framing and a clock, and opens its handles by path when asked. Report lengths
 * come from the framing, and reads wait against the given clock.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/Clock.h"
#include "platform/DeviceHandles.h"
#include "platform/HidapiHandle.h"
#include "platform/PlatformHidDevice.h"
#include "platform/ReportFraming.h"

namespace otpix::platform {

// A plugged HID device reached through hidapi.
class HidapiDevice final : public PlatformHidDevice {
 public:
  HidapiDevice(std::string path, toollink::HidDeviceInfo info, ReportFraming framing,
               const base::Clock& clock);

  const std::string& Path() const { return path_; }
  const toollink::HidDeviceInfo& Info() const override { return info_; }
  std::size_t InputReportLength() const override { return framing_.InputLength(); }
  std::size_t OutputReportLength() const override { return framing_.OutputLength(); }

  [[nodiscard]] bool FlushInput() override;
  [[nodiscard]] bool WriteReport(std::span<const std::uint8_t> report) override;
  [[nodiscard]] toollink::HidReadResult ReadReport(std::span<std::uint8_t> buffer,
                                                   std::chrono::milliseconds timeout) override;

  // Open, Close and the reader all act on handles_; Close also stops a running reader first.
  [[nodiscard]] bool Open() override { return handles_.Open(); }
  void Close() override { handles_.Close(); }
  bool IsOpen() const { return handles_.IsOpen(); }
  void StartReader(std::function<void(std::vector<std::uint8_t> report)> deliver) override;
  void StopReader() override { handles_.StopReader(); }

 private:
  [[nodiscard]] DeadlineReadResult ReadFrom(HidapiHandle& handle, std::span<std::uint8_t> report,
                                            std::chrono::milliseconds timeout) const;

  // The path is what handles_ opens with, for the transport and again for each reader.
  std::string path_;
  toollink::HidDeviceInfo info_;
  ReportFraming framing_;
  // Held by reference: the clock must outlive the device.
  const base::Clock& clock_;
  // Last, so that the reader ends before what it reads with goes.
  DeviceHandles<HidapiHandle> handles_{[this] { return HidapiHandle::Open(path_); }};
};

}  // namespace otpix::platform
