#pragma once

#include <memory>

#include "base/Environment.h"
#include "session/BackendRegistry.h"

namespace otpix::session {

// The configuration tools plugged into this machine and the environment of this process, reached
// the way this system reaches them: "hidraw" (hidapi and libudev) on Linux, "windows-hid"
// (SetupAPI and hid.dll) on Windows. Each system's backend defines these.
[[nodiscard]] const char* MachineBackendName();
void RegisterMachineBackend(BackendRegistry& registry);
[[nodiscard]] std::unique_ptr<base::Environment> MachineEnvironment();

// Registers a backend of real tools, made from the clock and the dispatcher, under
// MachineBackendName().
template <typename RealToolsBackend>
void RegisterRealToolsBackend(BackendRegistry& registry) {
  registry.Register({MachineBackendName(), TimeKind::Real,
                     [](const BackendOptions&, base::Clock& clock,
                        base::Dispatcher& dispatcher) -> base::Result<std::unique_ptr<Backend>> {
                       return std::unique_ptr<Backend>(
                           std::make_unique<RealToolsBackend>(clock, dispatcher));
                     }});
}

}  // namespace otpix::session
