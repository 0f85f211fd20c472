#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "base/Status.h"

namespace otpix::base {

// An exclusive lock of a lock file, held for as long as the object lives; taking it waits while
// another program or object holds it. The file is created when missing and stays; the system
// frees the lock when its holder ends, however it ends.
class FileLock {
 public:
  [[nodiscard]] static Result<std::unique_ptr<FileLock>> Take(const std::filesystem::path& path);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

 private:
  explicit FileLock(std::intptr_t handle) : handle_(handle) {}
  std::intptr_t handle_;  // the system's handle of the open lock file
};

}  // namespace otpix::base
