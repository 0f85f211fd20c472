#include "base/AppendOnlyFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <optional>

#include "base/posix/WriteAll.h"

namespace otpix::base {
namespace {

Failure ErrnoFailure(std::string_view what) {
  return Failure{std::string(what) + ": " + std::strerror(errno)};
}

// An exclusive lock of an open file for as long as the object lives, shared by no other writer:
// another program (an flock) or another thread of this one (a mutex, since the lock of one
// open file is shared by all threads using it).
class WriteLock {
 public:
  explicit WriteLock(int fd) : guard_(Threads()), fd_(fd) {
    while (flock(fd_, LOCK_EX) != 0) {
      if (errno != EINTR) {
        failure_ = ErrnoFailure("it cannot be locked");
        return;
      }
    }
  }
  ~WriteLock() {
    if (!failure_) static_cast<void>(flock(fd_, LOCK_UN));  // closing would free it as well
  }
  WriteLock(const WriteLock&) = delete;
  WriteLock& operator=(const WriteLock&) = delete;
  [[nodiscard]] const std::optional<Failure>& Problem() const { return failure_; }

 private:
  static std::mutex& Threads() {
    static std::mutex mutex;
    return mutex;
  }

  std::lock_guard<std::mutex> guard_;
  int fd_;
  std::optional<Failure> failure_;
};

}  // namespace

Result<std::unique_ptr<AppendOnlyFile>> AppendOnlyFile::Open(const std::string& path) {
  const int fd = open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
  if (fd < 0) return ErrnoFailure(path + " cannot be opened");
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    return Failure{path + " is no regular file"};
  }
  return std::unique_ptr<AppendOnlyFile>(new AppendOnlyFile(fd, path));
}

AppendOnlyFile::~AppendOnlyFile() {
  close(fd_);
}

Status AppendOnlyFile::Append(std::string_view line) {
  const WriteLock lock(fd_);
  if (lock.Problem()) return Failure{path_ + " " + lock.Problem()->reason};
  struct stat info {};
  if (fstat(fd_, &info) != 0) return ErrnoFailure(path_ + " cannot be examined");
  std::string bytes;
  char last = '\n';
  if (info.st_size > 0 && pread(fd_, &last, 1, info.st_size - 1) != 1) {
    return ErrnoFailure(path_ + " cannot be read");
  }
  if (last != '\n') bytes += '\n';
  bytes.append(line);
  bytes += '\n';
  if (!WriteAll(fd_, bytes)) {
    Failure failure = ErrnoFailure(path_ + " cannot be written");
    // What the write added goes; when even that fails, the file keeps part of a line, so say so.
    if (ftruncate(fd_, info.st_size) != 0) {
      failure.reason +=
          "; the part written cannot be taken back: " + std::string(std::strerror(errno));
    }
    return failure;
  }
  if (fsync(fd_) != 0) return ErrnoFailure(path_ + " cannot be flushed to the disk");
  return {};
}

}  // namespace otpix::base
