#include "editor/PlatformInfo.h"

#include <system_error>

namespace otpix::editor {

// The build sets OTPIX_VERSION to the project's four version numbers, "1.0.0.1".
std::string ProgramVersionText() {
  return OTPIX_VERSION;
}

std::string GetFileVersionText(const std::string& path, const std::filesystem::path& executable) {
  std::error_code error;
  const bool isProgram = std::filesystem::equivalent(path, executable, error);
  return isProgram && !error ? ProgramVersionText() : std::string();
}

}  // namespace otpix::editor
