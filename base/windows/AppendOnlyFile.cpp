#include "base/AppendOnlyFile.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <mutex>

#include "base/windows/SystemError.h"
#include "base/windows/Utf16.h"

namespace otpix::base {
namespace {

HANDLE NativeHandle(int fd) {
  return reinterpret_cast<HANDLE>(_get_osfhandle(fd));
}

Failure SystemFailure(std::string_view what) {
  return Failure{std::string(what) + ": " + LastErrorText()};
}

// Writers of this program take turns here: the file's lock belongs to the one handle all threads
// use, so it keeps out other programs only.
std::mutex& Writers() {
  static std::mutex mutex;
  return mutex;
}

// LockFileEx of the whole file, undone when the object goes; another program's lock is waited for.
class WholeFileLock {
 public:
  explicit WholeFileLock(HANDLE file) : file_(file) {
    OVERLAPPED fromTheStart{};
    held_ = LockFileEx(file_, LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &fromTheStart);
  }
  ~WholeFileLock() {
    OVERLAPPED fromTheStart{};
    if (held_) UnlockFileEx(file_, 0, MAXDWORD, MAXDWORD, &fromTheStart);
  }
  WholeFileLock(const WholeFileLock&) = delete;
  WholeFileLock& operator=(const WholeFileLock&) = delete;
  [[nodiscard]] bool Held() const { return held_; }

 private:
  HANDLE file_;
  bool held_ = false;
};

// The file's last byte, read at its place without moving the file position.
bool ReadLastByte(HANDLE file, long long size, char& last) {
  OVERLAPPED at{};
  at.Offset = static_cast<DWORD>(static_cast<unsigned long long>(size - 1) & 0xFFFFFFFFu);
  at.OffsetHigh = static_cast<DWORD>(static_cast<unsigned long long>(size - 1) >> 32);
  DWORD got = 0;
  return ReadFile(file, &last, 1, &got, &at) && got == 1;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const unsigned piece = bytes.size() > INT_MAX ? INT_MAX : static_cast<unsigned>(bytes.size());
    const int written = _write(fd, bytes.data(), piece);
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

Result<std::unique_ptr<AppendOnlyFile>> AppendOnlyFile::Open(const std::string& path) {
  const int fd =
      _wopen(WideFromUtf8(path).c_str(), _O_RDWR | _O_APPEND | _O_CREAT | _O_BINARY | _O_NOINHERIT,
             _S_IREAD | _S_IWRITE);
  if (fd < 0) return Failure{path + " cannot be opened: " + std::strerror(errno)};
  if (GetFileType(NativeHandle(fd)) != FILE_TYPE_DISK) {
    _close(fd);
    return Failure{path + " is no regular file"};
  }
  return std::unique_ptr<AppendOnlyFile>(new AppendOnlyFile(fd, path));
}

AppendOnlyFile::~AppendOnlyFile() {
  _close(fd_);
}

Status AppendOnlyFile::Append(std::string_view line) {
  const std::lock_guard writers(Writers());
  const WholeFileLock lock(NativeHandle(fd_));
  if (!lock.Held()) return SystemFailure(path_ + " cannot be locked");
  const long long size = _filelengthi64(fd_);
  if (size < 0) return Failure{path_ + " cannot be examined: " + std::strerror(errno)};
  std::string bytes;
  char last = '\n';
  if (size > 0 && !ReadLastByte(NativeHandle(fd_), size, last))
    return SystemFailure(path_ + " cannot be read");
  if (last != '\n') bytes += '\n';
  bytes.append(line);
  bytes += '\n';
  if (!WriteAll(fd_, bytes)) {
    Failure failure{path_ + " cannot be written: " + std::strerror(errno)};
    // What the write added goes; when even that fails, the file keeps part of a line, so say so.
    if (const errno_t error = _chsize_s(fd_, size); error != 0) {
      failure.reason +=
          "; the part written cannot be taken back: " + std::string(std::strerror(error));
    }
    return failure;
  }
  if (!FlushFileBuffers(NativeHandle(fd_)))
    return SystemFailure(path_ + " cannot be flushed to the disk");
  return {};
}

}  // namespace otpix::base
