#pragma once

#include <QObject>
#include <filesystem>
#include <memory>

#include "app/UpdatesWindow.h"
#include "base/IniFile.h"
#include "session/Updates.h"

namespace otpix::app {

class WindowDialogs;

// The main window's web updates: the updates model of the run, wired by the session, and the
// updates window that mirrors it.
class UpdatesController final : public QObject {
  Q_OBJECT
 public:
  // `dataFolder` holds the Updates folder; `machineSettings` names the update address and the
  // installed versions.
  UpdatesController(const std::filesystem::path& dataFolder, base::IniFile machineSettings,
                    WindowDialogs& dialogs);
  // The user's check ("Updates Available"), or the automatic one of the start.
  void CheckForUpdates(bool manual) { window_->CheckForUpdates(manual); }
  [[nodiscard]] webupdate::UpdatesModel& Model() { return updates_.Model(); }
  [[nodiscard]] UpdatesWindow& Window() { return *window_; }

 signals:
  // Some row is not completed: the "Updates Available" items show.
  void AvailableChanged(bool available);
  void InstallStarted(bool mainProgram);

 private:
  session::Updates updates_;
  // Ends before the model: it stops the checks and downloads still running and waits for them.
  std::unique_ptr<UpdatesWindow> window_;
};

}  // namespace otpix::app
