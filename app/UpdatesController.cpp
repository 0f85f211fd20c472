/*
 * Builds the run's updates with a file opener that hands files to the desktop, then the updates
 * window over its model, and re-emits the window's row changes as availability and its install
 * starts.
 */
#include "app/UpdatesController.h"

#include <QDesktopServices>
#include <QUrl>

#include "app/QtText.h"

namespace otpix::app {

UpdatesController::UpdatesController(const std::filesystem::path& dataFolder,
                                     base::IniFile machineSettings, WindowDialogs& dialogs)
    : updates_(dataFolder, std::move(machineSettings), [](const std::filesystem::path& file) {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(ToQt(file.string())));
      }) {
  // A window of its own on the desktop, as the main window is.
  window_ = std::make_unique<UpdatesWindow>(updates_.Model(), dialogs);
  // Availability is read again from the model on each row change rather than kept here.
  connect(window_.get(), &UpdatesWindow::RowsChanged, this,
          [this] { emit AvailableChanged(updates_.Model().Available()); });
  connect(window_.get(), &UpdatesWindow::InstallStarted, this, &UpdatesController::InstallStarted);
}

}  // namespace otpix::app
