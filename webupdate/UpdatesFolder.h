#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "webupdate/Ports.h"
#include "webupdate/UpdatesIni.h"

namespace otpix::webupdate {

// A download's own folder inside its program's folder, locked for as long as the object lives so
// that no other run takes it for one left behind.
struct WorkFolder {
  std::filesystem::path path;
  std::unique_ptr<HeldLock> lock;
};

// The Updates folder under the program's data folder: one folder per program (by RegName) that
// holds its downloaded installer, and updates.ini, which remembers them across runs. Several
// programs (the window and the command line) may work in it at once: updates.ini is changed and
// work folders are made and swept only under the lock of the Updates folder.
class UpdatesFolder {
 public:
  explicit UpdatesFolder(std::filesystem::path folder) : folder_(std::move(folder)) {}

  const std::filesystem::path& path() const { return folder_; }
  std::filesystem::path IniFile() const { return folder_ / kUpdatesIniName; }
  // `regName` must be a program name.
  std::filesystem::path ProgramFolder(std::string_view regName) const { return folder_ / regName; }

  // The installers updates.ini remembers; none when it does not exist.
  DownloadedInstallers Load(UpdateFiles& files, std::vector<std::string>& messages) const;
  // Remembers a verified installer in updates.ini, keeping the other entries.
  base::Status Remember(UpdateFiles& files, const std::string& regName,
                        const DownloadedInstaller& installer) const;
  // Forgets the installer of `regName`, keeping the other entries.
  base::Status Forget(UpdateFiles& files, const std::string& regName) const;
  // The installer's path with every link resolved, when it is a regular file that lies inside
  // this folder (the folder's own links resolved too).
  std::optional<std::filesystem::path> ResolveInstaller(UpdateFiles& files,
                                                        const std::filesystem::path& path) const;

  // A new work folder for a download of `regName`, in its program folder (made when missing).
  base::Result<WorkFolder> CreateWorkFolder(UpdateFiles& files, std::string_view regName) const;
  // Removes what downloads of earlier runs left behind when they were interrupted or killed:
  // every work folder that no running download holds.
  void RemoveUnfinishedDownloads(UpdateFiles& files) const;

 private:
  // Reads updates.ini, lets `change` edit its entries and writes it back, all under the lock.
  base::Status Change(UpdateFiles& files,
                      const std::function<void(DownloadedInstallers&)>& change) const;

  std::filesystem::path folder_;
};

}  // namespace otpix::webupdate
