#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/Clock.h"
#include "base/Dispatcher.h"
#include "platform/HidapiDevice.h"
#include "platform/UdevMonitor.h"
#include "toollink/HidController.h"

namespace otpix::platform {

// The HID controller of the Linux build: hidapi (hidraw) for the devices and a udev monitor for
// device-change notices. Runs on the UI thread; only the background readers run elsewhere, and
// they reach the UI thread through the dispatcher. The dispatcher and the clock must outlive
// the controller.
class LinuxHidController final : public toollink::HidController {
 public:
  LinuxHidController(base::Dispatcher& dispatcher, const base::Clock& clock);
  ~LinuxHidController() override;
  LinuxHidController(const LinuxHidController&) = delete;
  LinuxHidController& operator=(const LinuxHidController&) = delete;

  std::vector<toollink::HidDevicePtr> Enumerate() override;
  [[nodiscard]] bool CheckOut(const toollink::HidDevicePtr& device) override;
  void CheckIn(const toollink::HidDevicePtr& device) override;
  void SetDeviceChangeHandler(std::function<void(bool arrived)> handler) override;
  void SetDataHandler(toollink::HidDataHandler handler) override;
  bool HasDataHandler() const override;

  // The descriptor the caller's event loop watches; when it is readable the loop calls
  // ProcessNotifications(). -1 when device changes cannot be watched on this system.
  int NotificationFd() const;
  // Takes the queued device changes and, if there were any, posts one device-change notice.
  void ProcessNotifications();

 private:
  // Shared with reports and notices already posted, so that they see the handler in place when
  // they run (and none once it is detached), even after the controller is gone.
  struct Handlers {
    std::function<void(bool arrived)> deviceChange;
    toollink::HidDataHandler data;
  };

  void StartReader(const std::shared_ptr<HidapiDevice>& device);
  void PostDeviceChange(bool arrived);

  base::Dispatcher& dispatcher_;
  const base::Clock& clock_;
  std::shared_ptr<Handlers> handlers_ = std::make_shared<Handlers>();
  std::map<std::string, std::shared_ptr<HidapiDevice>> devices_;  // by hidraw path
  std::vector<std::shared_ptr<HidapiDevice>> checkedOut_;
  UdevMonitor monitor_;
};

}  // namespace otpix::platform
