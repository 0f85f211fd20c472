#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/Clock.h"
#include "base/Dispatcher.h"
#include "platform/CheckoutController.h"
#include "platform/HidapiDevice.h"
#include "platform/UdevMonitor.h"

namespace otpix::platform {

// The HID controller of the Linux build: hidapi (hidraw) for the devices and a udev monitor for
// device-change notices. Runs on the UI thread; only the background readers run elsewhere, and
// they reach the UI thread through the dispatcher. The dispatcher and the clock must outlive
// the controller.
class LinuxHidController final : public CheckoutController {
 public:
  LinuxHidController(base::Dispatcher& dispatcher, const base::Clock& clock);

  std::vector<toollink::HidDevicePtr> Enumerate() override;

  // The descriptor the caller's event loop watches; when it is readable the loop calls
  // ProcessNotifications(). -1 when device changes cannot be watched on this system.
  int NotificationFd() const;
  // Takes the queued device changes and, if there were any, posts one device-change notice.
  void ProcessNotifications();

 private:
  const base::Clock& clock_;
  std::map<std::string, std::shared_ptr<HidapiDevice>> devices_;  // by hidraw path
  UdevMonitor monitor_;
};

}  // namespace otpix::platform
