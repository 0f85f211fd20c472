#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "base/Dispatcher.h"
#include "platform/PlatformHidDevice.h"
#include "toollink/HidController.h"

namespace otpix::platform {

// What the platforms' HID controllers share: checking their devices out and in, a background
// reader per checked-out device while a data handler is attached, and notices posted to the UI
// thread. Each platform lists its devices itself. The dispatcher must outlive the controller.
class CheckoutController : public toollink::HidController {
 public:
  explicit CheckoutController(base::Dispatcher& dispatcher) : dispatcher_(dispatcher) {}
  ~CheckoutController() override;
  CheckoutController(const CheckoutController&) = delete;
  CheckoutController& operator=(const CheckoutController&) = delete;

  // Only devices of a platform controller can be checked out.
  [[nodiscard]] bool CheckOut(const toollink::HidDevicePtr& device) override;
  void CheckIn(const toollink::HidDevicePtr& device) override;
  void SetDeviceChangeHandler(std::function<void(bool arrived)> handler) override;
  void SetDataHandler(toollink::HidDataHandler handler) override;
  bool HasDataHandler() const override;

 protected:
  // Posts a device-change notice; safe to call from any thread.
  void PostDeviceChange(bool arrived);

 private:
  // Shared with reports and notices already posted, so that they see the handler in place when
  // they run (and none once it is detached), even after the controller is gone.
  struct Handlers {
    std::function<void(bool arrived)> deviceChange;
    toollink::HidDataHandler data;
  };

  void StartReader(const std::shared_ptr<PlatformHidDevice>& device);

  base::Dispatcher& dispatcher_;
  std::shared_ptr<Handlers> handlers_ = std::make_shared<Handlers>();
  std::vector<std::shared_ptr<PlatformHidDevice>> checkedOut_;
};

}  // namespace otpix::platform
