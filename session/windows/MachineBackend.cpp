#include "session/MachineBackend.h"

#include "platform/ToolLock.h"
#include "session/BackendRegistry.h"

namespace otpix::session {

// The Windows HID backend (SetupAPI and hid.dll) registers here under this name; until it does,
// only the simulated bench is offered.
const char* MachineBackendName() {
  return "windows-hid";
}

void RegisterMachineBackend(BackendRegistry&) {}

ToolLockPlace MachineToolLocks() {
  return {platform::ToolLockFolder(), {}};
}

}  // namespace otpix::session
