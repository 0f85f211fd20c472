#pragma once

#include "webupdate/Ports.h"

namespace otpix::platform {

// The file work of web updates on the local file system.
class UpdateFileSystem final : public webupdate::UpdateFiles {
 public:
  bool CreateFolder(const std::filesystem::path& folder, std::string& error) override;
  std::optional<std::filesystem::path> CreatePrivateFolder(const std::filesystem::path& parent,
                                                           std::string& error) override;
  std::optional<std::string> ReadText(const std::filesystem::path& file) override;
  bool WriteText(const std::filesystem::path& file, const std::string& text,
                 std::string& error) override;
  bool Replace(const std::filesystem::path& from, const std::filesystem::path& to,
               std::string& error) override;
  void RemoveAll(const std::filesystem::path& path) override;
  std::optional<std::filesystem::path> ResolveRegularFile(
      const std::filesystem::path& path) override;
  std::optional<std::filesystem::path> ResolveFolder(const std::filesystem::path& folder) override;
  bool MakeExecutable(const std::filesystem::path& file, std::string& error) override;
};

}  // namespace otpix::platform
