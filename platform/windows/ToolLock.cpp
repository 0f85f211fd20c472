// The per-tool lock on Windows: LockFileEx on the tool's lock file in the user's own
// application-data folder.
#include "platform/ToolLock.h"

#include <windows.h>

#include "base/windows/SystemError.h"
#include "base/windows/Utf16.h"
#include "platform/windows/KnownFolders.h"

namespace otpix::platform {
namespace {

std::string PathText(const std::filesystem::path& path) {
  return base::Utf8FromWide(path.native());
}

HANDLE AsHandle(std::intptr_t file) {
  return reinterpret_cast<HANDLE>(file);
}

}  // namespace

std::filesystem::path ToolLockFolder() {
  const std::filesystem::path appData = windows::LocalAppDataFolder();
  if (appData.empty()) return {};
  const std::filesystem::path folder = appData / "Kelvra" / "Otpix" / "locks";
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  return std::filesystem::is_directory(folder, error) ? folder : std::filesystem::path();
}

std::unique_ptr<ToolLock> ToolLock::Take(const std::filesystem::path& folder,
                                         std::string_view toolKey, std::string& why) {
  if (folder.empty()) {
    why = "there is no folder for its lock file (the local application-data folder is unknown)";
    return nullptr;
  }
  const std::filesystem::path path = ToolLockPath(folder, toolKey);
  // A link put where the lock file belongs is opened as itself, never followed.
  const HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_ALWAYS, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    why = "its lock file " + PathText(path) + " cannot be opened: " + base::LastErrorText();
    return nullptr;
  }
  OVERLAPPED whole{};
  if (!::LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &whole)) {
    // The reason is taken before closing the file, which sets the last error anew.
    why = ::GetLastError() == ERROR_LOCK_VIOLATION
              ? "another program is using it"
              : "its lock file " + PathText(path) + " cannot be locked: " + base::LastErrorText();
    ::CloseHandle(file);
    return nullptr;
  }
  return std::unique_ptr<ToolLock>(new ToolLock(reinterpret_cast<std::intptr_t>(file)));
}

ToolLock::~ToolLock() {
  ::CloseHandle(AsHandle(file_));  // closing the file frees the lock
}

}  // namespace otpix::platform
