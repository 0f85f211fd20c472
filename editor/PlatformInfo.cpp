#include "editor/PlatformInfo.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace otpix::editor {

// The build sets OTPIX_VERSION to the project's four version numbers, "1.0.0.1".
std::string ProgramVersionText() {
  return OTPIX_VERSION;
}

std::string GetFileVersionText(const std::string& path) {
  std::error_code error;
  const bool isProgram = std::filesystem::equivalent(path, "/proc/self/exe", error);
  return isProgram && !error ? ProgramVersionText() : std::string();
}

std::string GetLocalAppDataFolder() {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome != nullptr && std::filesystem::path(dataHome).is_absolute()) return dataHome;
  const char* home = std::getenv("HOME");
  if (home == nullptr || *home == '\0') return {};
  return (std::filesystem::path(home) / ".local" / "share").string();
}

}  // namespace otpix::editor
