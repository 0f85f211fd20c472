/*
 * Keeps the checked-out platform devices and one shared handler record. Checking out opens a
 * device and, while a data handler is set, starts its background reader. Each report it reads is
 * posted to the dispatcher and only there handed to the handler then in place. Posted work holds
 * the handler record and a weak device pointer, never the controller, so it may run after the
 * controller is gone.
 */
#include "platform/CheckoutController.h"

#include <algorithm>
#include <span>
#include <utility>

namespace otpix::platform {
namespace {

// The platform's own object behind a device pointer; empty for any other.
std::shared_ptr<PlatformHidDevice> Find(const toollink::HidDevicePtr& device) {
  return std::dynamic_pointer_cast<PlatformHidDevice>(device);
}

}  // namespace

CheckoutController::~CheckoutController() {
  // Devices may outlive the controller in their users' hands; their readers must not.
  for (const auto& device : checkedOut_) device->Close();
}

bool CheckoutController::CheckOut(const toollink::HidDevicePtr& device) {
  const auto ours = Find(device);
  // A device that cannot be opened is neither listed nor given a reader.
  if (!ours || !ours->Open()) return false;
  // A second check-out of the same device leaves a single entry.
  if (std::find(checkedOut_.begin(), checkedOut_.end(), ours) == checkedOut_.end()) {
    checkedOut_.push_back(ours);
  }
  if (handlers_->data) StartReader(ours);
  return true;
}

void CheckoutController::CheckIn(const toollink::HidDevicePtr& device) {
  const auto ours = Find(device);
  if (!ours) return;
  ours->Close();
  std::erase(checkedOut_, ours);
}

void CheckoutController::SetDeviceChangeHandler(std::function<void(bool arrived)> handler) {
  handlers_->deviceChange = std::move(handler);
}

void CheckoutController::SetDataHandler(toollink::HidDataHandler handler) {
  handlers_->data = std::move(handler);
  // Attaching a handler starts readers on every checked-out device; detaching stops them.
  for (const auto& device : checkedOut_) {
    if (handlers_->data) {
      StartReader(device);
    } else {
      device->StopReader();
    }
  }
}

bool CheckoutController::HasDataHandler() const {
  return static_cast<bool>(handlers_->data);
}

void CheckoutController::StartReader(const std::shared_ptr<PlatformHidDevice>& device) {
  // Weak, so that a queued report does not keep a checked-in device alive; such a report is
  // dropped.
  std::weak_ptr<PlatformHidDevice> weakDevice = device;
  device->StartReader([&dispatcher = dispatcher_, handlers = handlers_,
                       weakDevice](std::vector<std::uint8_t> report) {
    dispatcher.Post([handlers, weakDevice, report = std::move(report)] {
      const auto source = weakDevice.lock();
      // The first byte goes to the handler on its own and the rest as payload, so an empty report
      // has nothing to give and is dropped.
      if (!handlers->data || !source || report.empty()) return;
      // A copy, so that the handler may replace itself while it runs.
      const auto handler = handlers->data;
      handler(source, report[0], std::span<const std::uint8_t>(report).subspan(1));
    });
  });
}

void CheckoutController::PostDeviceChange(bool arrived) {
  dispatcher_.Post([handlers = handlers_, arrived] {
    if (!handlers->deviceChange) return;
    const auto handler = handlers->deviceChange;
    handler(arrived);
  });
}

}  // namespace otpix::platform
