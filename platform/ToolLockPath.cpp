/*
 * Builds the path of a tool's lock file inside folder from the tool's key.
 */
#include "platform/ToolLock.h"

namespace otpix::platform {

std::filesystem::path ToolLockPath(const std::filesystem::path& folder, std::string_view toolKey) {
  std::string name = "otpix-tool-";
  for (const char c : toolKey) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '_';
    // Any byte other than an ASCII letter, digit, '-' or '_' becomes '_', so the key "a/b" gives
    // "otpix-tool-a_b.lock".
    name += plain ? c : '_';
  }
  return folder / (name + ".lock");
}

}  // namespace otpix::platform
