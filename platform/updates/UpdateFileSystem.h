#pragma once

#include "webupdate/Ports.h"

namespace otpix::platform {

// The file work of web updates on the local file system; folder locks are flock()s.
class UpdateFileSystem final : public webupdate::UpdateFiles {
 public:
  bool CreateFolder(const std::filesystem::path& folder, std::string& error) override;
  std::optional<std::filesystem::path> CreatePrivateFolder(const std::filesystem::path& parent,
                                                           std::string_view namePrefix,
                                                           std::string& error) override;
  std::optional<std::string> ReadText(const std::filesystem::path& file) override;
  bool WriteText(const std::filesystem::path& file, const std::string& text,
                 std::string& error) override;
  bool Replace(const std::filesystem::path& from, const std::filesystem::path& to,
               std::string& error) override;
  void RemoveAll(const std::filesystem::path& path) override;
  std::vector<std::filesystem::path> Subfolders(const std::filesystem::path& folder) override;
  std::unique_ptr<webupdate::HeldLock> LockFolder(const std::filesystem::path& folder, bool wait,
                                                  std::string& error) override;
  std::optional<std::filesystem::path> ResolveRegularFile(
      const std::filesystem::path& path) override;
  std::optional<std::filesystem::path> ResolveFolder(const std::filesystem::path& folder) override;
  bool MakeExecutable(const std::filesystem::path& file, std::string& error) override;
};

}  // namespace otpix::platform
