/*
 * Answers the base::Environment queries from environment variables and /proc, returning an empty
 * path where a variable or link is unusable.
 */
#include "platform/ProcessEnvironment.h"

#include <cstdlib>
#include <system_error>

namespace otpix::platform {

std::filesystem::path ProcessEnvironment::DataFolder() const {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  // An unset or relative XDG_DATA_HOME (an empty one counts as relative) falls back to HOME.
  if (dataHome != nullptr && std::filesystem::path(dataHome).is_absolute()) return dataHome;
  const char* home = std::getenv("HOME");
  if (home == nullptr || *home == '\0') return {};
  return std::filesystem::path(home) / ".local" / "share";
}

std::filesystem::path ProcessEnvironment::ExecutablePath() const {
  std::error_code error;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : self;
}

base::Result<base::IniFile> ProcessEnvironment::MachineSettings() const {
  return base::IniFile::Load(MachineIniPath());
}

std::filesystem::path ProcessEnvironment::MachineIniPath() const {
  const char* path = std::getenv("KELVRA_SOFTWARE_INI");
  // An empty KELVRA_SOFTWARE_INI counts as unset and selects the fixed path.
  if (path != nullptr && *path != '\0') return path;
  return "/etc/kelvra/software.ini";
}

}  // namespace otpix::platform
