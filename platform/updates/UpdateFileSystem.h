/*
 * Declares the local file system side of the webupdate file port. The class holds no state of its
 * own. Problems come back in one of three ways: as failures that name the path and the system's
 * reason, as nullopt or an empty list where only absence matters, or not at all for RemoveAll. The
 * locks from LockFolder are advisory flock()s, so they exclude only other callers who take the
 * same lock.
 */
#pragma once

#include "webupdate/Ports.h"

namespace otpix::platform {

// The file work of web updates on the local file system; folder locks are flock()s.
class UpdateFileSystem final : public webupdate::UpdateFiles {
 public:
  base::Status CreateFolder(const std::filesystem::path& folder) override;
  base::Result<std::filesystem::path> CreatePrivateFolder(const std::filesystem::path& parent,
                                                          std::string_view namePrefix) override;
  std::optional<std::string> ReadText(const std::filesystem::path& file) override;
  base::Status WriteText(const std::filesystem::path& file, const std::string& text) override;
  base::Status Replace(const std::filesystem::path& from, const std::filesystem::path& to) override;
  void RemoveAll(const std::filesystem::path& path) override;
  std::vector<std::filesystem::path> Subfolders(const std::filesystem::path& folder) override;
  base::Result<std::unique_ptr<webupdate::HeldLock>> LockFolder(const std::filesystem::path& folder,
                                                                bool wait) override;
  std::optional<std::filesystem::path> ResolveRegularFile(
      const std::filesystem::path& path) override;
  std::optional<std::filesystem::path> ResolveFolder(const std::filesystem::path& folder) override;
  base::Status MakeExecutable(const std::filesystem::path& file) override;
};

}  // namespace otpix::platform
