#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "base/Clock.h"
#include "base/Dispatcher.h"
#include "platform/CheckoutController.h"
#include "platform/windows/ArrivalWatch.h"
#include "platform/windows/HidSystem.h"
#include "platform/windows/WinHidDevice.h"

namespace otpix::platform::windows {

// The HID controller of the Windows build: SetupAPI and hid.dll for the devices, and a periodic
// re-enumeration (Poll) for device-change notices, which needs no window to receive them. Only
// the configuration tools are listed, told by the IDs in their device paths, so no other HID
// device is ever opened. Runs on the UI thread; Poll and the background readers run elsewhere
// and reach the UI thread through the dispatcher. The system, the dispatcher and the clock must
// outlive the controller.
class WinHidController final : public CheckoutController {
 public:
  WinHidController(HidSystem& system, base::Dispatcher& dispatcher, const base::Clock& clock);

  std::vector<toollink::HidDevicePtr> Enumerate() override;

  // Lists the tools' device paths and posts one device-change notice when tools came or went
  // since the last look. Called from one thread at a time, the UI thread or another.
  void Poll();

 private:
  [[nodiscard]] std::vector<std::wstring> ToolPaths();

  HidSystem& system_;
  const base::Clock& clock_;
  std::map<std::wstring, std::shared_ptr<WinHidDevice>> devices_;  // by device path
  // Shared by Poll and Enumerate: the paths seen, and the paths that left since the last
  // enumeration (whatever stands there next is a fresh device).
  std::mutex watchMutex_;
  ArrivalWatch watch_;
  std::vector<std::wstring> left_;
};

}  // namespace otpix::platform::windows
