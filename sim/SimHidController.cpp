/*
 * Keeps every plugged device for the controller's life and routes the HID port's calls to them.
 * All devices share one hub holding the clock, dispatcher and handlers, so a handler set here
 * reaches devices plugged before and after.
 */
#include "sim/SimHidController.h"

#include <algorithm>
#include <utility>

namespace otpix::sim {

SimHidController::SimHidController(base::Clock& clock, base::Dispatcher& dispatcher)
    : hub_(std::make_shared<SimHidHub>(SimHidHub{clock, dispatcher, {}, {}, {}})) {}

std::shared_ptr<SimHidDevice> SimHidController::Plug(toollink::HidDeviceInfo info,
                                                     std::unique_ptr<SimTool> tool,
                                                     ToolFaults faults) {
  auto device =
      std::make_shared<SimHidDevice>(std::move(info), hub_, std::move(tool), std::move(faults));
  devices_.push_back(device);
  // The arrival is posted through the dispatcher and reaches only a handler set before this call.
  hub_->NoticeDeviceChange(true);
  return device;
}

std::vector<toollink::HidDevicePtr> SimHidController::Enumerate() {
  std::vector<toollink::HidDevicePtr> present;
  for (const auto& device : devices_)
    if (device->Present()) present.push_back(device);
  return present;
}

SimHidDevice* SimHidController::Find(const toollink::HidDevicePtr& device) const {
  // Matched by raw pointer, so only devices this controller plugged are found.
  const auto found =
      std::ranges::find(devices_, device.get(), [](const auto& own) { return own.get(); });
  return found == devices_.end() ? nullptr : found->get();
}

bool SimHidController::CheckOut(const toollink::HidDevicePtr& device) {
  SimHidDevice* own = Find(device);
  if (own == nullptr || !own->Present()) return false;
  // A refusal by the handler leaves the device checked in.
  if (checkOutHandler_ && !checkOutHandler_(*own)) return false;
  own->SetCheckedOut(true);
  return true;
}

void SimHidController::CheckIn(const toollink::HidDevicePtr& device) {
  if (SimHidDevice* own = Find(device)) own->SetCheckedOut(false);
}

void SimHidController::PumpStreaming() {
  // Each device skips the send itself when it is gone or its tool is not streaming.
  for (const auto& device : devices_) device->SendStreamingReport();
}

void SimHidController::SetDeviceChangeHandler(std::function<void(bool arrived)> handler) {
  hub_->deviceChangeHandler = std::move(handler);
}

void SimHidController::SetDataHandler(toollink::HidDataHandler handler) {
  hub_->dataHandler = std::move(handler);
}

}  // namespace otpix::sim
