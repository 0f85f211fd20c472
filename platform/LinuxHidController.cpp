#include "platform/LinuxHidController.h"

#include <algorithm>
#include <span>
#include <utility>

#include "platform/SysfsReportFraming.h"

namespace otpix::platform {
namespace {

// A hidraw node number can be reused by another device after the first one left unnoticed.
bool SameDevice(const toollink::HidDeviceInfo& a, const toollink::HidDeviceInfo& b) {
  return a.vendorId == b.vendorId && a.productId == b.productId && a.serialNumber == b.serialNumber;
}

// The controller's own object behind a device pointer; empty for any other.
std::shared_ptr<HidapiDevice> Find(const toollink::HidDevicePtr& device) {
  return std::dynamic_pointer_cast<HidapiDevice>(device);
}

}  // namespace

LinuxHidController::LinuxHidController(base::Dispatcher& dispatcher, const base::Clock& clock)
    : dispatcher_(dispatcher), clock_(clock) {
  EnsureHidapiInitialised();
  // The first notice reports the devices already plugged in; it reaches the handler once the
  // caller's event loop runs.
  PostDeviceChange(!Enumerate().empty());
}

LinuxHidController::~LinuxHidController() {
  // Devices may outlive the controller in their users' hands; their readers must not.
  for (const auto& device : checkedOut_) device->Close();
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

bool LinuxHidController::CheckOut(const toollink::HidDevicePtr& device) {
  const auto ours = Find(device);
  if (!ours || !ours->Open()) return false;
  if (std::find(checkedOut_.begin(), checkedOut_.end(), ours) == checkedOut_.end()) {
    checkedOut_.push_back(ours);
  }
  if (handlers_->data) StartReader(ours);
  return true;
}

void LinuxHidController::CheckIn(const toollink::HidDevicePtr& device) {
  const auto ours = Find(device);
  if (!ours) return;
  ours->Close();
  std::erase(checkedOut_, ours);
}

void LinuxHidController::SetDeviceChangeHandler(std::function<void(bool arrived)> handler) {
  handlers_->deviceChange = std::move(handler);
}

void LinuxHidController::SetDataHandler(toollink::HidDataHandler handler) {
  handlers_->data = std::move(handler);
  for (const auto& device : checkedOut_) {
    if (handlers_->data) {
      StartReader(device);
    } else {
      device->StopReader();
    }
  }
}

bool LinuxHidController::HasDataHandler() const {
  return static_cast<bool>(handlers_->data);
}

void LinuxHidController::StartReader(const std::shared_ptr<HidapiDevice>& device) {
  std::weak_ptr<HidapiDevice> weakDevice = device;
  device->StartReader([&dispatcher = dispatcher_, handlers = handlers_,
                       weakDevice](std::vector<std::uint8_t> report) {
    dispatcher.Post([handlers, weakDevice, report = std::move(report)] {
      const auto source = weakDevice.lock();
      if (!handlers->data || !source || report.empty()) return;
      // A copy, so that the handler may replace itself while it runs.
      const auto handler = handlers->data;
      handler(source, report[0], std::span<const std::uint8_t>(report).subspan(1));
    });
  });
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

void LinuxHidController::PostDeviceChange(bool arrived) {
  dispatcher_.Post([handlers = handlers_, arrived] {
    if (!handlers->deviceChange) return;
    const auto handler = handlers->deviceChange;
    handler(arrived);
  });
}

}  // namespace otpix::platform
