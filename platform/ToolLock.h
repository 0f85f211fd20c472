#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace otpix::platform {

// The folder of the per-tool lock files, one for all programs of this user: on Linux
// $XDG_RUNTIME_DIR when it names a folder, else a folder of this user's own under the system's
// temporary folder; on Windows Kelvra\Otpix\locks in the user's local application-data folder.
// Empty when there is no safe one.
[[nodiscard]] std::filesystem::path ToolLockFolder();

// The lock file of a tool: its serial number with every character other than letters, digits,
// '-' and '_' replaced, so no serial can name a path elsewhere.
[[nodiscard]] std::filesystem::path ToolLockPath(const std::filesystem::path& folder,
                                                 std::string_view toolKey);

// An exclusive lock on one configuration tool, held for as long as the object lives, so that no
// two programs (two windows, or a window and the command line) talk to one tool at once. The
// lock is an flock() (Windows: LockFileEx) on the tool's lock file: the system frees it when the
// holder ends, however it ends.
class ToolLock {
 public:
  // The lock, or none with why saying what keeps it: another program holding it, or a lock
  // file that cannot be opened.
  [[nodiscard]] static std::unique_ptr<ToolLock> Take(const std::filesystem::path& folder,
                                                      std::string_view toolKey, std::string& why);
  ~ToolLock();
  ToolLock(const ToolLock&) = delete;
  ToolLock& operator=(const ToolLock&) = delete;

 private:
  // The open lock file: a descriptor, or on Windows a file handle.
  using OpenFile = std::intptr_t;
  explicit ToolLock(OpenFile file) : file_(file) {}
  OpenFile file_;
};

}  // namespace otpix::platform
