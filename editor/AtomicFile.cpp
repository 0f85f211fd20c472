/*
 * Saves a file by writing a fresh temporary beside the target, syncing and closing it, then
 * renaming it over the target. Reads whole files back in binary mode. Each failure is reported as
 * the strerror text of errno at the step that failed.
 */
#include "editor/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

namespace otpix::editor {
namespace {

std::string ErrnoText() {
  return std::strerror(errno);
}

// Opens a new file beside path that no one else uses; the mode follows the user's umask.
int CreateTemporaryBeside(const std::string& path, std::string& temporaryPath) {
  // The counter is atomic and static, so threads in one process get distinct names; the pid keeps
  // processes apart.
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporaryPath = path + ".tmp" + std::to_string(getpid()) + "-" + std::to_string(counter++);
    const int fd = open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    // With O_EXCL an existing name fails instead of being reused. Only EEXIST tries another name;
    // any other error returns -1 with errno left for the caller.
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    // An interrupted write is retried. A zero-byte write counts as a failure, so the loop cannot
    // spin.
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

std::optional<std::string> WriteFileAtomically(const std::string& path, std::string_view bytes) {
  std::string temporaryPath;
  const int fd = CreateTemporaryBeside(path, temporaryPath);
  if (fd < 0) return ErrnoText();
  std::string failure = WriteAll(fd, bytes) && fsync(fd) == 0 ? std::string() : ErrnoText();
  // The file is closed even after a failed write. Its error is kept only when no earlier step
  // failed.
  if (close(fd) != 0 && failure.empty()) failure = ErrnoText();
  if (failure.empty() && rename(temporaryPath.c_str(), path.c_str()) != 0) failure = ErrnoText();
  if (failure.empty()) return std::nullopt;
  static_cast<void>(unlink(temporaryPath.c_str()));  // best effort: the target is untouched
  return failure;
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  // Reaching the end sets failbit, not badbit, so only bad() signals a read error.
  if (file.bad()) return std::nullopt;
  return bytes;
}

}  // namespace otpix::editor
