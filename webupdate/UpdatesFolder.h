#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "webupdate/Ports.h"
#include "webupdate/UpdatesIni.h"

namespace otpix::webupdate {

// The Updates folder under the program's data folder: one folder per program (by RegName) that
// holds its downloaded installer, and updates.ini, which remembers them across runs.
class UpdatesFolder {
 public:
  explicit UpdatesFolder(std::filesystem::path folder) : folder_(std::move(folder)) {}

  const std::filesystem::path& path() const { return folder_; }
  std::filesystem::path IniFile() const { return folder_ / "updates.ini"; }
  // `regName` must be a plain name.
  std::filesystem::path ProgramFolder(std::string_view regName) const { return folder_ / regName; }

  // The installers updates.ini remembers; none when it does not exist.
  DownloadedInstallers Load(UpdateFiles& files, std::vector<std::string>& messages) const;
  // Remembers a verified installer in updates.ini, keeping the other entries.
  bool Remember(UpdateFiles& files, const std::string& regName,
                const DownloadedInstaller& installer, std::string& error) const;
  // The installer's path with every link resolved, when it is a regular file that lies inside
  // this folder (the folder's own links resolved too).
  std::optional<std::filesystem::path> ResolveInstaller(UpdateFiles& files,
                                                        const std::filesystem::path& path) const;

 private:
  std::filesystem::path folder_;
};

}  // namespace otpix::webupdate
