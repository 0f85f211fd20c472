#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/Clock.h"
#include "platform/BackgroundReader.h"
#include "platform/HidapiHandle.h"
#include "platform/PlatformHidDevice.h"
#include "platform/ReportFraming.h"

namespace otpix::platform {

// A plugged HID device reached through hidapi. Checked out, it holds one handle for the
// transport's reads and writes, and while a background reader runs a second handle of its own,
// so both see every input report.
class HidapiDevice final : public PlatformHidDevice {
 public:
  HidapiDevice(std::string path, toollink::HidDeviceInfo info, ReportFraming framing,
               const base::Clock& clock);
  ~HidapiDevice() override;

  const std::string& Path() const { return path_; }
  const toollink::HidDeviceInfo& Info() const override { return info_; }
  std::size_t InputReportLength() const override { return framing_.InputLength(); }
  std::size_t OutputReportLength() const override { return framing_.OutputLength(); }

  [[nodiscard]] bool FlushInput() override;
  [[nodiscard]] bool WriteReport(std::span<const std::uint8_t> report) override;
  [[nodiscard]] toollink::HidReadResult ReadReport(std::span<std::uint8_t> buffer,
                                                   std::chrono::milliseconds timeout) override;

  [[nodiscard]] bool Open() override;
  void Close() override;
  bool IsOpen() const { return transport_ != nullptr; }
  void StartReader(std::function<void(std::vector<std::uint8_t> report)> deliver) override;
  void StopReader() override;

 private:
  [[nodiscard]] DeadlineReadResult ReadFrom(HidapiHandle& handle, std::span<std::uint8_t> report,
                                            std::chrono::milliseconds timeout) const;

  std::string path_;
  toollink::HidDeviceInfo info_;
  ReportFraming framing_;
  const base::Clock& clock_;
  std::unique_ptr<HidapiHandle> transport_;
  std::unique_ptr<HidapiHandle> readerHandle_;
  std::unique_ptr<BackgroundReader> reader_;
};

}  // namespace otpix::platform
