#pragma once

#include <QObject>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "app/InstallerLauncher.h"
#include "app/UpdatesWindow.h"
#include "base/IniFile.h"
#include "platform/SteadyClock.h"
#include "platform/updates/FileMd5.h"
#include "platform/updates/UpdateFileSystem.h"
#include "platform/updates/ZipArchiveReader.h"
#include "webupdate/MachineSettings.h"
#include "webupdate/UpdateManager.h"

namespace otpix::app {

class WindowDialogs;

// The main window's web updates: the checks (each on a thread of its own, so a stalled automatic
// check never holds up a manual one), the update manager and the updates window.
class UpdatesController final : public QObject {
  Q_OBJECT
 public:
  // `dataFolder` holds the Updates folder; `machineSettings` names the update address and the
  // installed versions.
  UpdatesController(const std::filesystem::path& dataFolder, base::IniFile machineSettings,
                    WindowDialogs& dialogs);
  // Cancels the checks and downloads still running and waits for their threads.
  ~UpdatesController() override;

  // The user's check ("Updates Available"): with a row downloading or failed the window shows
  // again without a new check. The automatic check of the start obeys the window's options.
  void CheckForUpdates(bool manual);
  [[nodiscard]] bool Downloading() const;
  void CancelDownloads();
  [[nodiscard]] UpdatesWindow& Window() { return *window_; }

 signals:
  // Some row is not completed: the "Updates Available" items show.
  void AvailableChanged(bool available);
  void InstallStarted(bool mainProgram);

 private:
  void CheckEnded(std::uint64_t check, webupdate::VersionFileContents contents);

  WindowDialogs& dialogs_;
  platform::SteadyClock clock_;
  platform::UpdateFileSystem files_;
  platform::ZipArchiveReader archive_;
  platform::FileMd5 md5_;
  InstallerLauncher launcher_;
  base::IniFile machineSettings_;
  webupdate::UpdateSource source_;
  webupdate::UpdateManager manager_;
  std::unique_ptr<UpdatesWindow> window_;
  std::mutex checksMutex_;
  std::vector<std::shared_ptr<webupdate::HttpClient>> checks_;  // guarded by checksMutex_
  std::vector<std::thread> threads_;
};

}  // namespace otpix::app
