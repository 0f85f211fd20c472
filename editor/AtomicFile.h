#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace otpix::editor {

// Writes bytes to a temporary file in the target's folder, flushes it to disk and renames it
// over the target, so a failed save never destroys an existing file. Empty on success, otherwise
// the reason.
std::optional<std::string> WriteFileAtomically(const std::string& path, std::string_view bytes);

// The whole file, or empty when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path);

}  // namespace otpix::editor
