#include "base/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>

#include "base/posix/WriteAll.h"

namespace otpix::base {
namespace {

Failure ErrnoFailure() {
  return {std::strerror(errno)};
}

// Closes the descriptor when it leaves scope.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) static_cast<void>(close(fd_));
  }
  [[nodiscard]] int Get() const { return fd_; }
  // Closes now, reporting what close says.
  [[nodiscard]] bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return close(fd) == 0;
  }

 private:
  int fd_;
};

Failure NotRegular(mode_t mode) {
  if (S_ISDIR(mode)) return {"it is a folder"};
  return {"it is not a regular file"};
}

// The regular file a save should replace: path itself, or the file a symbolic link at path
// names. Empty (no failure) when nothing is there yet.
Result<std::string> SaveTarget(const std::string& path) {
  struct stat link {};
  if (lstat(path.c_str(), &link) != 0) {
    if (errno == ENOENT) return path;
    return ErrnoFailure();
  }
  if (S_ISREG(link.st_mode)) return path;
  if (!S_ISLNK(link.st_mode)) return NotRegular(link.st_mode);
  std::error_code error;
  const std::filesystem::path target = std::filesystem::canonical(path, error);
  if (error) return Failure{"it is a symbolic link to nothing"};
  struct stat named {};
  if (stat(target.c_str(), &named) != 0) return ErrnoFailure();
  if (!S_ISREG(named.st_mode)) return NotRegular(named.st_mode);
  return target.string();
}

// Opens a new file beside path that no one else uses; the mode follows the user's umask.
int CreateTemporaryBeside(const std::string& path, std::string& temporaryPath) {
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporaryPath = path + ".tmp" + std::to_string(getpid()) + "-" + std::to_string(counter++);
    const int fd = open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// The permissions of the file being replaced, so a save does not widen or narrow them.
std::optional<mode_t> ExistingMode(const std::string& path) {
  struct stat existing {};
  if (stat(path.c_str(), &existing) != 0) return std::nullopt;
  return existing.st_mode & 07777;
}

// Fills the open temporary file and closes it.
Status Fill(FileDescriptor& file, std::optional<mode_t> mode, std::string_view bytes) {
  if (mode && fchmod(file.Get(), *mode) != 0) return ErrnoFailure();
  if (!WriteAll(file.Get(), bytes) || fsync(file.Get()) != 0) return ErrnoFailure();
  if (!file.Close()) return ErrnoFailure();
  return {};
}

Status WriteAndRename(const std::string& target, std::string_view bytes) {
  std::string temporaryPath;
  FileDescriptor file(CreateTemporaryBeside(target, temporaryPath));
  if (file.Get() < 0) return ErrnoFailure();
  Status written = Fill(file, ExistingMode(target), bytes);
  if (written.Ok() && rename(temporaryPath.c_str(), target.c_str()) != 0) written = ErrnoFailure();
  if (!written.Ok()) static_cast<void>(unlink(temporaryPath.c_str()));  // the target is untouched
  return written;
}

}  // namespace

Status WriteFileAtomically(const std::string& path, std::string_view bytes) {
  const Result<std::string> target = SaveTarget(path);
  if (!target.Ok()) return target.Error();
  return WriteAndRename(target.Value(), bytes);
}

Result<std::string> ReadRegularFile(const std::string& path, std::size_t maxBytes) {
  // Non-blocking, so opening a pipe that no one writes to returns at once.
  FileDescriptor file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (file.Get() < 0) return ErrnoFailure();
  struct stat info {};
  if (fstat(file.Get(), &info) != 0) return ErrnoFailure();
  if (!S_ISREG(info.st_mode)) return NotRegular(info.st_mode);
  const Failure tooLarge{"it is larger than " + std::to_string(maxBytes) + " bytes"};
  if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) return tooLarge;
  // Read in pieces up to one byte more than allowed, which shows a file that grew since fstat.
  std::string bytes;
  char piece[65536];
  while (bytes.size() <= maxBytes) {
    const std::size_t wanted = std::min(sizeof piece, maxBytes + 1 - bytes.size());
    const ssize_t got = read(file.Get(), piece, wanted);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return ErrnoFailure();
    if (got == 0) break;
    bytes.append(piece, static_cast<std::size_t>(got));
  }
  if (bytes.size() > maxBytes) return tooLarge;
  return bytes;
}

}  // namespace otpix::base
