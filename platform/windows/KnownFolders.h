#pragma once

#include <filesystem>

namespace otpix::platform::windows {

// The user's local application-data folder (%LOCALAPPDATA%) as the shell names it; empty when
// the shell does not know it.
[[nodiscard]] std::filesystem::path LocalAppDataFolder();

// The file of the running program.
[[nodiscard]] std::filesystem::path RunningProgramFile();

}  // namespace otpix::platform::windows
