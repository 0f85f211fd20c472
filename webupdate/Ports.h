#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Clock.h"
#include "base/Status.h"

// What the update core needs from the world. The front ends hand in real adapters; tests hand in
// fakes, so no test touches the network, the disk outside its own folder, or the real time.
namespace otpix::webupdate {

// Deadlines of transfers and the download-complete pause are measured on this clock.
using Clock = base::Clock;

// Limits of one transfer, on its progress rather than its length: it fails when no byte arrives
// for `inactivity`, when fewer than `minimumRate` bytes a second arrive over a whole
// `rateWindow`, when it would exceed `maxBytes` (0: no cap) and, where `overall` is set, when it
// is not done within that time.
struct TransferLimits {
  std::chrono::milliseconds inactivity{30'000};
  std::chrono::milliseconds overall{0};
  std::uint64_t maxBytes = 0;
  std::uint64_t minimumRate = 1024;
  std::chrono::milliseconds rateWindow{30'000};
};

// HTTPS only: certificates and host names verified, no redirect to anything but https:.
class HttpClient {
 public:
  // Bytes so far and the announced length (0 when none); runs on the transfer's thread.
  using Progress = std::function<void(std::uint64_t received, std::uint64_t length)>;
  virtual ~HttpClient() = default;
  // Fetches a small text (the version file).
  virtual base::Result<std::string> GetText(const std::string& url,
                                            const TransferLimits& limits) = 0;
  // Streams a download into `target`; a download shorter or longer than its announced length
  // fails, and so does a cancelled one: Cancel() ends it at once, not at the next chunk.
  virtual base::Status Download(const std::string& url, const TransferLimits& limits,
                                const std::filesystem::path& target, const Progress& progress) = 0;
  virtual void Cancel() = 0;
};

// What an archive entry is; only files are ever written out.
enum class EntryType { kFile, kFolder, kOther };  // kOther: links, devices, pipes

// One entry of an archive as its listing shows it.
struct ArchiveEntry {
  std::string name;
  std::uint64_t size = 0;
  EntryType type = EntryType::kOther;
};

// Reads archives in-process; nothing is written before the listing has been checked.
class ArchiveReader {
 public:
  virtual ~ArchiveReader() = default;
  virtual base::Result<std::vector<ArchiveEntry>> List(const std::filesystem::path& archive) = 0;
  // Writes the file entry `name` to `target`, which must not exist yet; fails when the entry
  // holds more than `maxBytes`, and stops soon after `cancelled` is set. A failed or cancelled
  // extraction leaves no target.
  virtual base::Status Extract(const std::filesystem::path& archive, const std::string& name,
                               const std::filesystem::path& target, std::uint64_t maxBytes,
                               const std::atomic<bool>& cancelled) = 0;
};

// The MD5 digest of a file as 32 hexadecimal digits, or nothing when it cannot be read.
class Md5Hasher {
 public:
  virtual ~Md5Hasher() = default;
  virtual std::optional<std::string> FileDigest(const std::filesystem::path& file) = 0;
};

// A lock that is held for as long as the object lives.
class HeldLock {
 public:
  virtual ~HeldLock() = default;
};

// The file work of downloads: folders, replacing a file only once the new one is complete, the
// text of updates.ini, and the locks that keep several programs' update runs apart.
class UpdateFiles {
 public:
  virtual ~UpdateFiles() = default;
  // Creates the folder and its parents when missing.
  virtual base::Status CreateFolder(const std::filesystem::path& folder) = 0;
  // A new, empty folder inside `parent`, named `namePrefix` and a few random characters, that
  // only this user may enter.
  virtual base::Result<std::filesystem::path> CreatePrivateFolder(
      const std::filesystem::path& parent, std::string_view namePrefix) = 0;
  virtual std::optional<std::string> ReadText(const std::filesystem::path& file) = 0;
  // Replaces the file only once the new text is complete.
  virtual base::Status WriteText(const std::filesystem::path& file, const std::string& text) = 0;
  // Moves `from` over `to` in one step.
  virtual base::Status Replace(const std::filesystem::path& from,
                               const std::filesystem::path& to) = 0;
  // Removes a file, or a folder with everything in it.
  virtual void RemoveAll(const std::filesystem::path& path) = 0;
  // The folders (not links to folders) directly inside `folder`; none when it cannot be read.
  virtual std::vector<std::filesystem::path> Subfolders(const std::filesystem::path& folder) = 0;
  // The exclusive lock of an existing folder, shared with every thread and program: with `wait`
  // it waits for the holder to let go, else no lock (a null one) is returned while another holds
  // it. A failure says why it cannot be taken at all. The system frees it when its holder ends,
  // however it ends.
  virtual base::Result<std::unique_ptr<HeldLock>> LockFolder(const std::filesystem::path& folder,
                                                             bool wait) = 0;
  // The path with every symbolic link resolved, when it names an existing regular file.
  virtual std::optional<std::filesystem::path> ResolveRegularFile(
      const std::filesystem::path& path) = 0;
  // The folder with every symbolic link resolved, when it exists.
  virtual std::optional<std::filesystem::path> ResolveFolder(
      const std::filesystem::path& folder) = 0;
  virtual base::Status MakeExecutable(const std::filesystem::path& file) = 0;
};

// Starts a verified installer: an .AppImage with an argument list (never a shell), a .deb through
// the desktop's package installer.
class InstallerStarter {
 public:
  virtual ~InstallerStarter() = default;
  virtual base::Status Start(const std::filesystem::path& installer) = 0;
};

}  // namespace otpix::webupdate
