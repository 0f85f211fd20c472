/*
 * Puts a per-tool file lock in front of another controller's checkout. The lock is kept in locks_
 * per device object from check-out to check-in, and each lock refusal is kept as a message.
 */
#include "platform/LockingHidController.h"

#include <cstdio>
#include <utility>

namespace otpix::platform {

// E.g. vendor 0x1234 with product 0xAB gives "1234-00AB", so serial-less tools of one model share
// that key.
std::string ToolLockKey(const toollink::HidDeviceInfo& info) {
  if (!info.serialNumber.empty()) return info.serialNumber;
  char key[16];
  std::snprintf(key, sizeof key, "%04X-%04X", static_cast<unsigned>(info.vendorId),
                static_cast<unsigned>(info.productId));
  return key;
}

bool LockingHidController::CheckOut(const toollink::HidDevicePtr& device) {
  const std::string key = ToolLockKey(device->Info());
  std::string why;
  std::unique_ptr<ToolLock> lock = ToolLock::Take(folder_, prefix_ + key, why);
  if (!lock) {
    refusals_.push_back("Configuration tool '" + key + "' is not used: " + why);
    return false;
  }
  if (!inner_.CheckOut(device)) return false;  // the lock goes with the failed checkout
  locks_[device.get()] = std::move(lock);
  return true;
}

void LockingHidController::CheckIn(const toollink::HidDevicePtr& device) {
  // The tool is handed back before its lock is freed, so no other program can take it while it is
  // still in use here.
  inner_.CheckIn(device);
  locks_.erase(device.get());
}

std::vector<std::string> LockingHidController::TakeRefusals() {
  return std::exchange(refusals_, {});
}

}  // namespace otpix::platform
