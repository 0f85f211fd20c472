#pragma once

#include <memory>
#include <string>

#include "base/Environment.h"

namespace otpix::session {

class BackendRegistry;

// The configuration tools plugged into this machine and the environment of this process, through
// the platform's own services: "hidraw" (hidapi and libudev) on Linux, "windows" (SetupAPI and
// hid.dll) on Windows. Each build compiles the one of its platform.
[[nodiscard]] std::string MachineBackendName();
void RegisterMachineBackend(BackendRegistry& registry);
[[nodiscard]] std::unique_ptr<base::Environment> MachineEnvironment();

}  // namespace otpix::session
