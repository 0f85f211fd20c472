#pragma once

#include <string>
#include <vector>

struct udev;
struct udev_monitor;

namespace otpix::platform {

// One hidraw device that came or went.
struct HidrawChange {
  bool added = false;   // true for a device that arrived, false for one that left
  std::string devNode;  // "/dev/hidrawN"; empty when udev did not name it
};

// Listens to udev for hidraw devices coming and going. The caller watches Fd() in its own event
// loop and calls TakeChanges() when it is readable; nothing here polls or blocks.
class UdevMonitor {
 public:
  UdevMonitor();
  ~UdevMonitor();
  UdevMonitor(const UdevMonitor&) = delete;
  UdevMonitor& operator=(const UdevMonitor&) = delete;

  // The descriptor to watch for reading; -1 when udev could not be reached (then no changes
  // are ever noticed, but nothing else fails).
  int Fd() const;
  // Every change queued so far; returns at once when there is none.
  [[nodiscard]] std::vector<HidrawChange> TakeChanges();

 private:
  udev* udev_ = nullptr;
  udev_monitor* monitor_ = nullptr;
};

}  // namespace otpix::platform
