/*
 * Carries out the update file work with std::filesystem and POSIX calls, turning error codes into
 * failure texts that name the path. Resolving follows symlinks through canonical and then checks
 * the final type. Folder locks are flock()s on a descriptor of the folder, held until the returned
 * HeldLock is destroyed. Private folders come from mkdtemp, and text files go through base helpers
 * with a 1 MiB read cap and atomic writes.
 */
#include "platform/updates/UpdateFileSystem.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "base/AtomicFile.h"

namespace otpix::platform {
namespace {

// updates.ini is a few lines; anything larger is no file of ours.
constexpr std::size_t kMaxTextBytes = 1 << 20;

// canonical fails for a missing path, and the type check refuses a path of the wrong kind, such as
// a folder passed to ResolveRegularFile. Either error ends in nullopt.
std::optional<std::filesystem::path> Resolve(const std::filesystem::path& path,
                                             std::filesystem::file_type type) {
  std::error_code error;
  std::filesystem::path resolved = std::filesystem::canonical(path, error);
  if (error || std::filesystem::status(resolved, error).type() != type || error) {
    return std::nullopt;
  }
  return resolved;
}

// An flock() on the folder itself: every open of the folder gets a lock of its own, so threads
// of one program exclude each other as other programs do.
class FolderLock final : public webupdate::HeldLock {
 public:
  explicit FolderLock(int fd) : fd_(fd) {}
  // Closing the descriptor releases the flock.
  ~FolderLock() override { close(fd_); }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  int fd_;
};

}  // namespace

base::Status UpdateFileSystem::CreateFolder(const std::filesystem::path& folder) {
  std::error_code code;
  std::filesystem::create_directories(folder, code);
  // is_directory covers a call that reports no error yet leaves no folder, which is reported as
  // the name being taken by something else.
  if (!code && std::filesystem::is_directory(folder, code)) return {};
  return base::Failure{"Cannot create the folder " + folder.string() + ": " +
                       (code ? code.message() : "something else has its name")};
}

base::Result<std::filesystem::path> UpdateFileSystem::CreatePrivateFolder(
    const std::filesystem::path& parent, std::string_view namePrefix) {
  // With parent /tmp and prefix "dl-", mkdtemp fills in the six X's in place and creates the
  // folder with mode 0700.
  std::string pattern = (parent / (std::string(namePrefix) + "XXXXXX")).string();
  if (mkdtemp(pattern.data()) == nullptr) {
    return base::Failure{"Cannot create a folder in " + parent.string() + ": " +
                         std::strerror(errno)};
  }
  return std::filesystem::path(pattern);
}

std::optional<std::string> UpdateFileSystem::ReadText(const std::filesystem::path& file) {
  base::Result<std::string> text = base::ReadRegularFile(file.string(), kMaxTextBytes);
  if (!text) return std::nullopt;
  return std::move(text).Value();
}

base::Status UpdateFileSystem::WriteText(const std::filesystem::path& file,
                                         const std::string& text) {
  return base::WriteFileAtomically(file.string(), text);
}

base::Status UpdateFileSystem::Replace(const std::filesystem::path& from,
                                       const std::filesystem::path& to) {
  std::error_code code;
  // Over an existing file, the rename replaces it in one step; between file systems it fails
  // rather than copying.
  std::filesystem::rename(from, to, code);
  if (!code) return {};
  return base::Failure{"Cannot move " + from.string() + " to " + to.string() + ": " +
                       code.message()};
}

void UpdateFileSystem::RemoveAll(const std::filesystem::path& path) {
  std::error_code ignored;
  // Errors are ignored, so a path that is already gone, or only partly removed, is not reported.
  std::filesystem::remove_all(path, ignored);
}

std::vector<std::filesystem::path> UpdateFileSystem::Subfolders(
    const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> folders;
  std::error_code code;
  for (std::filesystem::directory_iterator entry(folder, code), end; !code && entry != end;
       entry.increment(code)) {
    std::error_code ignored;
    // Symlinks to folders are left out, since is_directory follows links.
    if (entry->is_directory(ignored) && !entry->is_symlink(ignored)) folders.push_back(*entry);
  }
  return folders;
}

base::Result<std::unique_ptr<webupdate::HeldLock>> UpdateFileSystem::LockFolder(
    const std::filesystem::path& folder, bool wait) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    return base::Failure{"Cannot open the folder " + folder.string() + ": " + std::strerror(errno)};
  }
  // Without wait, LOCK_NB makes a lock that is already held fail with EWOULDBLOCK instead of
  // blocking. An interrupted call is retried.
  while (flock(fd, wait ? LOCK_EX : LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    const int failure = errno;
    close(fd);
    // A null lock with no failure tells the caller the folder is busy, which is distinct from an
    // error opening or locking it.
    if (failure == EWOULDBLOCK) return std::unique_ptr<webupdate::HeldLock>();  // held by another
    return base::Failure{"Cannot lock the folder " + folder.string() + ": " +
                         std::strerror(failure)};
  }
  return std::unique_ptr<webupdate::HeldLock>(std::make_unique<FolderLock>(fd));
}

std::optional<std::filesystem::path> UpdateFileSystem::ResolveRegularFile(
    const std::filesystem::path& path) {
  return Resolve(path, std::filesystem::file_type::regular);
}

std::optional<std::filesystem::path> UpdateFileSystem::ResolveFolder(
    const std::filesystem::path& folder) {
  return Resolve(folder, std::filesystem::file_type::directory);
}

base::Status UpdateFileSystem::MakeExecutable(const std::filesystem::path& file) {
  std::error_code code;
  // Only the owner's execute bit is added; all other bits stay as they are.
  std::filesystem::permissions(file, std::filesystem::perms::owner_exec,
                               std::filesystem::perm_options::add, code);
  if (!code) return {};
  return base::Failure{"Cannot make " + file.string() + " executable: " + code.message()};
}

}  // namespace otpix::platform
