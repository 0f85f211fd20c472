/*
 * Wraps a libudev netlink monitor that is filtered to the hidraw subsystem. The constructor sets
 * it up, Fd() exposes its socket to the caller's event loop, and TakeChanges() drains the queued
 * add and remove events into HidrawChange records. Any failure during setup leaves monitor_ null,
 * which makes Fd() return -1 and TakeChanges() return nothing.
 */
#include "platform/UdevMonitor.h"

#include <libudev.h>

#include <cstring>

namespace otpix::platform {

UdevMonitor::UdevMonitor() : udev_(udev_new()) {
  if (udev_ == nullptr) return;
  monitor_ = udev_monitor_new_from_netlink(udev_, "udev");
  if (monitor_ == nullptr) return;
  if (udev_monitor_filter_add_match_subsystem_devtype(monitor_, "hidraw", nullptr) < 0 ||
      udev_monitor_enable_receiving(monitor_) < 0) {
    // Dropping a half-configured monitor leaves the object as it would be if netlink could not be
    // reached at all.
    udev_monitor_unref(monitor_);
    monitor_ = nullptr;
  }
}

UdevMonitor::~UdevMonitor() {
  if (monitor_ != nullptr) udev_monitor_unref(monitor_);
  if (udev_ != nullptr) udev_unref(udev_);
}

int UdevMonitor::Fd() const {
  return monitor_ == nullptr ? -1 : udev_monitor_get_fd(monitor_);
}

std::vector<HidrawChange> UdevMonitor::TakeChanges() {
  std::vector<HidrawChange> changes;
  if (monitor_ == nullptr) return changes;
  // The monitor's socket does not block: receiving ends when the queue is empty.
  while (udev_device* device = udev_monitor_receive_device(monitor_)) {
    const char* action = udev_device_get_action(device);
    const char* node = udev_device_get_devnode(device);
    // Events whose action is neither add nor remove are released without being reported.
    if (action != nullptr &&
        (std::strcmp(action, "add") == 0 || std::strcmp(action, "remove") == 0)) {
      changes.push_back({std::strcmp(action, "add") == 0, node == nullptr ? "" : node});
    }
    udev_device_unref(device);
  }
  return changes;
}

}  // namespace otpix::platform
