#pragma once

#include <memory>
#include <span>
#include <vector>

#include "base/Dispatcher.h"
#include "tests/support/FakeHidDevice.h"
#include "toollink/HidController.h"

namespace otpix::testsupport {

// An in-memory HID controller: devices are plugged and unplugged by the test.
// - Plug/Unplug change what Enumerate returns and send a device-change notice (arrived true on
//   Plug, false on Unplug); Unplug also makes the device itself report Gone. Notices go straight
//   to the handler, or through the dispatcher when one is given.
// - CheckOut succeeds unless RefuseCheckOut was called for the device; CheckedOut() lists the
//   devices currently checked out.
// - DeliverInput plays the background reader: it hands a report (report ID at byte 0) to the
//   attached data handler and returns false when no handler is attached.
class FakeHidController final : public toollink::HidController {
 public:
  explicit FakeHidController(base::Dispatcher* dispatcher = nullptr) : dispatcher_(dispatcher) {}

  std::shared_ptr<FakeHidDevice> Plug(toollink::HidDeviceInfo info);
  void Plug(const std::shared_ptr<FakeHidDevice>& device);
  void Unplug(const std::shared_ptr<FakeHidDevice>& device);
  void NotifyChange(bool arrived);
  void RefuseCheckOut(const toollink::HidDevicePtr& device) { refused_.push_back(device); }
  bool DeliverInput(const toollink::HidDevicePtr& device, std::span<const std::uint8_t> report);
  [[nodiscard]] const std::vector<toollink::HidDevicePtr>& CheckedOut() const {
    return checkedOut_;
  }

  std::vector<toollink::HidDevicePtr> Enumerate() override { return present_; }
  [[nodiscard]] bool CheckOut(const toollink::HidDevicePtr& device) override;
  void CheckIn(const toollink::HidDevicePtr& device) override;
  void SetDeviceChangeHandler(std::function<void(bool arrived)> handler) override {
    changeHandler_ = std::move(handler);
  }
  void SetDataHandler(toollink::HidDataHandler handler) override {
    dataHandler_ = std::move(handler);
  }
  bool HasDataHandler() const override { return static_cast<bool>(dataHandler_); }

 private:
  base::Dispatcher* dispatcher_;
  std::vector<toollink::HidDevicePtr> present_;
  std::vector<toollink::HidDevicePtr> checkedOut_;
  std::vector<toollink::HidDevicePtr> refused_;
  std::function<void(bool)> changeHandler_;
  toollink::HidDataHandler dataHandler_;
};

}  // namespace otpix::testsupport
