#pragma once

#include <memory>

#include "base/Environment.h"

namespace otpix::session {

class BackendRegistry;

// The configuration tools plugged into this machine and the environment of this process, reached
// the way this system reaches them: "hidraw" (hidapi and libudev) on Linux, "windows-hid"
// (SetupAPI and hid.dll) on Windows. Each system's backend defines these.
[[nodiscard]] const char* MachineBackendName();
void RegisterMachineBackend(BackendRegistry& registry);
[[nodiscard]] std::unique_ptr<base::Environment> MachineEnvironment();

}  // namespace otpix::session
