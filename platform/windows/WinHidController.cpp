/*
 * Keeps the list of configuration tools for the Windows build. ToolPaths filters the system's
 * interface paths down to tool paths. Poll compares those paths with the last look through the
 * watch and posts a device-change notice. Enumerate turns the current paths into device objects.
 * Poll and Enumerate share the watch and the list of departed paths under watchMutex_: Poll only
 * records departures, and the next Enumerate drops those devices, so a tool replugged at the same
 * path becomes a fresh object.
 */
#include "platform/windows/WinHidController.h"

#include <utility>

#include "platform/windows/DevicePath.h"

namespace otpix::platform::windows {

WinHidController::WinHidController(HidSystem& system, base::Dispatcher& dispatcher,
                                   const base::Clock& clock)
    : CheckoutController(dispatcher), system_(system), clock_(clock) {
  {
    // Seeding the watch here makes the first Poll report only changes after construction; the
    // change Update returns is discarded because the notice below already covers the tools
    // present.
    const std::lock_guard lock(watchMutex_);
    static_cast<void>(watch_.Update(ToolPaths()));  // the tools plugged in before the start
  }
  // The first notice reports the tools already plugged in; it reaches the handler once the
  // caller's event loop runs.
  PostDeviceChange(!Enumerate().empty());
}

std::vector<std::wstring> WinHidController::ToolPaths() {
  std::vector<std::wstring> paths = system_.InterfacePaths();
  // Only paths that IsToolPath accepts survive, so no other HID device is ever queried or opened.
  std::erase_if(paths, [](const std::wstring& path) { return !IsToolPath(path); });
  return paths;
}

std::vector<toollink::HidDevicePtr> WinHidController::Enumerate() {
  const std::vector<std::wstring> paths = ToolPaths();
  std::lock_guard lock(watchMutex_);
  // Departures recorded by Poll are dropped first, so a path that left and came back gets a new
  // WinHidDevice instead of the old object.
  for (const std::wstring& gone : std::exchange(left_, {})) devices_.erase(gone);
  std::map<std::wstring, std::shared_ptr<WinHidDevice>> present;
  std::vector<toollink::HidDevicePtr> listed;
  for (const std::wstring& path : paths) {
    // A path listed twice yields one device.
    if (present.contains(path)) continue;
    std::shared_ptr<WinHidDevice> device;
    // A path already known keeps its device object, so callers holding it see the same device
    // across enumerations.
    if (const auto known = devices_.find(path); known != devices_.end()) {
      device = known->second;
    } else if (const std::optional<HidFacts> facts = system_.Query(path)) {
      device = std::make_shared<WinHidDevice>(system_, path, *facts, clock_);
    } else {
      watch_.Forget(path);  // not ready yet: the next look announces it again
      continue;
    }
    present.emplace(path, device);
    listed.push_back(std::move(device));
  }
  // Replacing the map forgets devices whose path is no longer listed; a caller still holding one
  // keeps it alive through its shared_ptr.
  devices_ = std::move(present);
  return listed;
}

void WinHidController::Poll() {
  // The path listing runs outside the lock; only the comparison with the watch and the record of
  // departures are guarded.
  const std::vector<std::wstring> paths = ToolPaths();
  std::optional<ArrivalWatch::Change> change;
  {
    const std::lock_guard lock(watchMutex_);
    change = watch_.Update(paths);
    if (!change) return;
    // Departures are queued rather than erased here, so devices_ is changed only inside Enumerate.
    left_.insert(left_.end(), change->left.begin(), change->left.end());
  }
  // Posted after the lock is released; arrived tells whether any tool came.
  PostDeviceChange(change->arrived);
}

}  // namespace otpix::platform::windows
