#include "base/AtomicFile.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <system_error>

#include "base/windows/SystemError.h"
#include "base/windows/Utf16.h"

namespace otpix::base {
namespace {

namespace fs = std::filesystem;

Failure SystemFailure() {
  return {LastErrorText()};
}

// Closes the handle when it leaves scope.
class FileHandle {
 public:
  explicit FileHandle(HANDLE handle) : handle_(handle) {}
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  ~FileHandle() {
    if (Valid()) CloseHandle(handle_);
  }
  [[nodiscard]] HANDLE Get() const { return handle_; }
  [[nodiscard]] bool Valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  // Closes now, reporting what CloseHandle says.
  [[nodiscard]] bool Close() { return CloseHandle(std::exchange(handle_, INVALID_HANDLE_VALUE)); }

 private:
  HANDLE handle_;
};

bool Missing(DWORD error) {
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

// The regular file a save should replace: path itself, or the file a symbolic link at path
// names; path also when nothing is there yet.
Result<fs::path> SaveTarget(const fs::path& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    if (Missing(GetLastError())) return path;
    return SystemFailure();
  }
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return Failure{"it is a folder"};
  if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) return path;
  std::error_code error;
  const fs::path target = fs::canonical(path, error);
  if (error) return Failure{"it is a symbolic link to nothing"};
  if (fs::is_directory(target, error)) return Failure{"it is a folder"};
  return target;
}

// Opens a new file beside path that no one else uses.
HANDLE CreateTemporaryBeside(const fs::path& path, fs::path& temporaryPath) {
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporaryPath = path;
    temporaryPath +=
        ".tmp" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(counter++);
    const HANDLE file = CreateFileW(temporaryPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return file;
  }
  return INVALID_HANDLE_VALUE;
}

// Fills the open temporary file, flushes it to the disk and closes it.
Status Fill(FileHandle& file, std::string_view bytes) {
  while (!bytes.empty()) {
    const DWORD piece = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
    DWORD written = 0;
    if (!WriteFile(file.Get(), bytes.data(), piece, &written, nullptr) || written == 0)
      return SystemFailure();
    bytes.remove_prefix(written);
  }
  if (!FlushFileBuffers(file.Get()) || !file.Close()) return SystemFailure();
  return {};
}

// Puts the temporary file in the target's place; an existing target's permissions and
// attributes go over to it.
bool Replace(const fs::path& temporaryPath, const fs::path& target) {
  if (GetFileAttributesW(target.c_str()) == INVALID_FILE_ATTRIBUTES)
    return MoveFileExW(temporaryPath.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH);
  return ReplaceFileW(target.c_str(), temporaryPath.c_str(), nullptr,
                      REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr);
}

Status WriteAndReplace(const fs::path& target, std::string_view bytes) {
  fs::path temporaryPath;
  FileHandle file(CreateTemporaryBeside(target, temporaryPath));
  if (!file.Valid()) return SystemFailure();
  Status written = Fill(file, bytes);
  if (written.Ok() && !Replace(temporaryPath, target)) written = SystemFailure();
  if (!written.Ok()) DeleteFileW(temporaryPath.c_str());  // the target is untouched
  return written;
}

}  // namespace

Status WriteFileAtomically(const std::string& path, std::string_view bytes) {
  const Result<fs::path> target = SaveTarget(fs::path(WideFromUtf8(path)));
  if (!target.Ok()) return target.Error();
  return WriteAndReplace(target.Value(), bytes);
}

Result<std::string> ReadRegularFile(const std::string& path, std::size_t maxBytes) {
  const std::wstring name = WideFromUtf8(path);
  const DWORD attributes = GetFileAttributesW(name.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
    return Failure{"it is a folder"};
  FileHandle file(CreateFileW(name.c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.Valid()) return SystemFailure();
  if (GetFileType(file.Get()) != FILE_TYPE_DISK) return Failure{"it is not a regular file"};
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file.Get(), &size)) return SystemFailure();
  const Failure tooLarge{"it is larger than " + std::to_string(maxBytes) + " bytes"};
  if (static_cast<unsigned long long>(size.QuadPart) > maxBytes) return tooLarge;
  // Read in pieces up to one byte more than allowed, which shows a file that grew meanwhile.
  std::string bytes;
  char piece[65536];
  while (bytes.size() <= maxBytes) {
    const DWORD wanted = static_cast<DWORD>(std::min(sizeof piece, maxBytes + 1 - bytes.size()));
    DWORD got = 0;
    if (!ReadFile(file.Get(), piece, wanted, &got, nullptr)) return SystemFailure();
    if (got == 0) break;
    bytes.append(piece, got);
  }
  if (bytes.size() > maxBytes) return tooLarge;
  return bytes;
}

}  // namespace otpix::base
