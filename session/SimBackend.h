#pragma once

namespace otpix::session {

class BackendRegistry;

// "sim": the simulated bench of a setup string, its chips kept in an optional state file.
void RegisterSimBackend(BackendRegistry& registry);

}  // namespace otpix::session
