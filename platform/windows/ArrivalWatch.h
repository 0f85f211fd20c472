#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace otpix::platform::windows {

// Tells from two listings of device paths whether devices came or went: the bookkeeping of the
// periodic re-enumeration that stands in for device-change notices.
class ArrivalWatch {
 public:
  struct Change {
    bool arrived = false;            // at least one path is new
    std::vector<std::wstring> left;  // the paths that are gone, in order
  };

  // Compares the paths present now with those of the last update; none when nothing changed.
  [[nodiscard]] std::optional<Change> Update(const std::vector<std::wstring>& present);
  // Counts a path as unseen, so that the next update reports it as arriving (a device that could
  // not be asked yet is tried again).
  void Forget(const std::wstring& path) { seen_.erase(path); }

 private:
  std::set<std::wstring> seen_;
};

}  // namespace otpix::platform::windows
