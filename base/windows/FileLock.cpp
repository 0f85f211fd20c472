/*
 * Opens or creates the file at path and holds an exclusive lock over it while the returned
 * FileLock lives. The destructor closes the handle, and closing it releases the lock.
 */
#include "base/FileLock.h"

#include <windows.h>

#include "base/windows/SystemError.h"

namespace otpix::base {

Result<std::unique_ptr<FileLock>> FileLock::Take(const std::filesystem::path& path) {
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return Failure{LastErrorText()};
  OVERLAPPED fromTheStart{};
  // Locks from offset zero over the largest length, with MAXDWORD as both low and high parts.
  // LOCKFILE_FAIL_IMMEDIATELY is not passed, so the call waits while another process holds the
  // lock.
  if (!LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &fromTheStart)) {
    // The error text is taken before CloseHandle, which may change the thread's last error.
    Failure failure{LastErrorText()};
    CloseHandle(file);
    return failure;
  }
  return std::unique_ptr<FileLock>(new FileLock(reinterpret_cast<std::intptr_t>(file)));
}

FileLock::~FileLock() {
  CloseHandle(reinterpret_cast<HANDLE>(handle_));  // closing releases the lock
}

}  // namespace otpix::base
