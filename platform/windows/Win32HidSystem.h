#pragma once

#include "platform/windows/HidSystem.h"

namespace otpix::platform::windows {

// The HID devices of this computer through SetupAPI, hid.dll and overlapped file I/O.
class Win32HidSystem final : public HidSystem {
 public:
  [[nodiscard]] std::vector<std::wstring> InterfacePaths() override;
  [[nodiscard]] std::optional<HidFacts> Query(const std::wstring& path) override;
  [[nodiscard]] std::unique_ptr<HidFile> Open(const std::wstring& path) override;
};

}  // namespace otpix::platform::windows
