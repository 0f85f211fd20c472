#pragma once

#include <filesystem>

#include "session/Backend.h"

namespace otpix::session {

class BackendRegistry;

// Where the tools of a simulated bench kept in a state file are locked: beside the file and
// named after it, since every program given the file reaches the same tools.
[[nodiscard]] ToolLockPlace SimToolLocks(const std::filesystem::path& stateFile);

// "sim": the simulated bench of a setup string, its chips kept in an optional state file.
void RegisterSimBackend(BackendRegistry& registry);

}  // namespace otpix::session
