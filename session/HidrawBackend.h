#pragma once

namespace otpix::session {

class BackendRegistry;

// "hidraw": the configuration tools plugged into this machine, through hidapi and libudev.
void RegisterHidrawBackend(BackendRegistry& registry);

}  // namespace otpix::session
