/*
 * Holds an exclusive flock on a lock file, opened without following a symbolic link, until the
 * FileLock is destroyed.
 */
#include "base/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace otpix::base {

Result<std::unique_ptr<FileLock>> FileLock::Take(const std::filesystem::path& path) {
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (fd < 0) return Failure{std::strerror(errno)};
  while (flock(fd, LOCK_EX) != 0) {
    if (errno == EINTR) continue;
    // The reason is kept before close, which may change errno.
    Failure failure{std::strerror(errno)};
    static_cast<void>(close(fd));
    return failure;
  }
  return std::unique_ptr<FileLock>(new FileLock(fd));
}

FileLock::~FileLock() {
  static_cast<void>(close(static_cast<int>(handle_)));  // closing releases the lock
}

}  // namespace otpix::base
