/*
 * Keeps the devices a test has plugged in a list that Enumerate hands back, records check-outs
 * except for refused devices, and forwards device-change notices and input reports to the handlers
 * the code under test installs.
 */
#include "tests/support/FakeHidController.h"

#include <algorithm>

namespace otpix::testsupport {

std::shared_ptr<FakeHidDevice> FakeHidController::Plug(toollink::HidDeviceInfo info) {
  auto device = std::make_shared<FakeHidDevice>(std::move(info));
  Plug(device);
  return device;
}

void FakeHidController::Plug(const std::shared_ptr<FakeHidDevice>& device) {
  present_.push_back(device);
  NotifyChange(true);
}

void FakeHidController::Unplug(const std::shared_ptr<FakeHidDevice>& device) {
  device->Unplug();
  std::erase(present_, device);
  NotifyChange(false);
}

void FakeHidController::NotifyChange(bool arrived) {
  if (!changeHandler_) return;
  if (dispatcher_ == nullptr) {
    changeHandler_(arrived);
    return;
  }
  // The handler is checked again when the posted work runs, because it can be replaced or cleared
  // between Post and then; the controller must outlive any work it posted.
  dispatcher_->Post([this, arrived] {
    if (changeHandler_) changeHandler_(arrived);
  });
}

bool FakeHidController::DeliverInput(const toollink::HidDevicePtr& device,
                                     std::span<const std::uint8_t> report) {
  // An empty report has no report ID byte to split off, so it is rejected.
  if (!dataHandler_ || report.empty()) return false;
  dataHandler_(device, report[0], report.subspan(1));
  return true;
}

bool FakeHidController::CheckOut(const toollink::HidDevicePtr& device) {
  if (std::find(refused_.begin(), refused_.end(), device) != refused_.end()) return false;
  checkedOut_.push_back(device);
  return true;
}

void FakeHidController::CheckIn(const toollink::HidDevicePtr& device) {
  std::erase(checkedOut_, device);
}

}  // namespace otpix::testsupport
