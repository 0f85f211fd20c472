#include "platform/ToolLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace otpix::platform {

std::filesystem::path ToolLockFolder() {
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && runtime[0] == '/') {
    std::error_code error;
    if (std::filesystem::is_directory(runtime, error)) return runtime;
  }
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("otpix-" + std::to_string(::getuid()));
  ::mkdir(folder.c_str(), 0700);  // an existing folder is checked below
  struct stat info {};
  // A folder that someone else made (or a link put in its place) is not used: no lock is safe
  // there, and the tool stays unlocked rather than opening files another user controls.
  if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid()) {
    return {};
  }
  return folder;
}

std::unique_ptr<ToolLock> ToolLock::Take(const std::filesystem::path& folder,
                                         std::string_view toolKey, std::string& why) {
  if (folder.empty()) {
    why = "there is no safe folder for its lock file (set XDG_RUNTIME_DIR)";
    return nullptr;
  }
  const std::filesystem::path path = ToolLockPath(folder, toolKey);
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    why = "its lock file " + path.string() + " cannot be opened: " + std::strerror(errno);
    return nullptr;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    ::close(fd);
    why = error == EWOULDBLOCK
              ? "another program is using it"
              : "its lock file " + path.string() + " cannot be locked: " + std::strerror(error);
    return nullptr;
  }
  return std::unique_ptr<ToolLock>(new ToolLock(fd));
}

ToolLock::~ToolLock() {
  ::close(static_cast<int>(file_));  // closing the file frees the lock
}

}  // namespace otpix::platform
