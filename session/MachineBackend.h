#pragma once

namespace otpix::session {

class BackendRegistry;

// The configuration tools plugged into this machine, reached the way this system reaches HID
// devices: "hidraw" (hidapi and libudev) on Linux. Each system's backend defines these.
[[nodiscard]] const char* MachineBackendName();
void RegisterMachineBackend(BackendRegistry& registry);

}  // namespace otpix::session
