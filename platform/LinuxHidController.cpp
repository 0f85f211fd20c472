#include "platform/LinuxHidController.h"

#include <utility>

#include "platform/SysfsReportFraming.h"

namespace otpix::platform {
namespace {

// A hidraw node number can be reused by another device after the first one left unnoticed.
bool SameDevice(const toollink::HidDeviceInfo& a, const toollink::HidDeviceInfo& b) {
  return a.vendorId == b.vendorId && a.productId == b.productId && a.serialNumber == b.serialNumber;
}

}  // namespace

LinuxHidController::LinuxHidController(base::Dispatcher& dispatcher, const base::Clock& clock)
    : CheckoutController(dispatcher), clock_(clock) {
  EnsureHidapiInitialised();
  // The first notice reports the devices already plugged in; it reaches the handler once the
  // caller's event loop runs.
  PostDeviceChange(!Enumerate().empty());
}

std::vector<toollink::HidDevicePtr> LinuxHidController::Enumerate() {
  std::map<std::string, std::shared_ptr<HidapiDevice>> present;
  std::vector<toollink::HidDevicePtr> listed;
  for (HidapiListing& entry : ListHidapiDevices()) {
    if (present.contains(entry.path)) continue;
    const auto known = devices_.find(entry.path);
    auto device = known != devices_.end() && SameDevice(known->second->Info(), entry.info)
                      ? known->second
                      : std::make_shared<HidapiDevice>(entry.path, std::move(entry.info),
                                                       FramingForHidraw(entry.path), clock_);
    present.emplace(entry.path, device);
    listed.push_back(std::move(device));
  }
  devices_ = std::move(present);
  return listed;
}

int LinuxHidController::NotificationFd() const {
  return monitor_.Fd();
}

void LinuxHidController::ProcessNotifications() {
  const auto changes = monitor_.TakeChanges();
  if (changes.empty()) return;
  bool arrived = false;
  for (const auto& change : changes) {
    arrived = arrived || change.added;
    // The next enumeration makes a fresh object for whatever stands at this node now.
    devices_.erase(change.devNode);
  }
  PostDeviceChange(arrived);
}

}  // namespace otpix::platform
