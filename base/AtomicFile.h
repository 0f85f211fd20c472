#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "base/Status.h"

namespace otpix::base {

// Writes bytes to a temporary file in the target's folder, flushes it to disk and renames it
// over the target, so a failed save never destroys an existing file. An existing target keeps
// its permissions. Only regular files are replaced: a device, a pipe or a folder is refused, and
// a symbolic link is written through, so the link stays and the file it names gets the bytes.
[[nodiscard]] Status WriteFileAtomically(const std::string& path, std::string_view bytes);

// The whole content of a regular file of at most maxBytes. Anything else (a missing file, a
// folder, a pipe or device, a larger file) is a failure that says why; reading never blocks
// and never takes more than maxBytes of memory.
[[nodiscard]] Result<std::string> ReadRegularFile(const std::string& path, std::size_t maxBytes);

}  // namespace otpix::base
