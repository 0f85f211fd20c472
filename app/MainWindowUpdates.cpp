#include <QAction>
#include <QPushButton>

#include "app/AboutBox.h"
#include "app/MainWindow.h"
#include "app/SelectionWindow.h"
#include "app/UpdatesController.h"

namespace otpix::app {

void MainWindow::ConnectUpdates() {
  updates_ = std::make_unique<UpdatesController>(model_->DataFolder(), model_->MachineSettings(),
                                                 services_.dialogs);
  // "Updates Available" of this window and of the selection window: one item, shown twice.
  for (QAction* item : {updatesAvailable_, selection_->UpdatesAvailableItem()}) {
    connect(item, &QAction::triggered, this, [this] { updates_->CheckForUpdates(true); });
    connect(updates_.get(), &UpdatesController::AvailableChanged, item, &QAction::setVisible);
  }
  // The About box closes first: the updates window it opens must not sit behind a modal box.
  connect(about_box_->CheckForUpdatesButton(), &QPushButton::clicked, this, [this] {
    about_box_->accept();
    updates_->CheckForUpdates(true);
  });
  connect(updates_.get(), &UpdatesController::InstallStarted, this, [this](bool mainProgram) {
    AddMessage("Running update...", workflows::MessageKind::Info);
    // The program's own installer replaces it: the program closes.
    if (mainProgram) close();
  });
}

void MainWindow::StartUpdateCheckOfTheStart() {
  updates_->Model().SetOptions(
      {model_->Settings().dontShowUpdates, model_->Settings().onlyMainUpdates});
  updates_->Window().Mirror();
  updates_->CheckForUpdates(false);
}

bool MainWindow::MayCloseWhileDownloading() {
  // The question belongs to this window; a refusal shows the updates window.
  session::UpdatesBoxes ui(
      [this](editor::BoxIcon icon, const std::string& text, editor::BoxButtons buttons) {
        return services_.dialogs.MessageBox(this, icon, text, buttons);
      },
      {[this] { updates_->Window().Ui().ShowWindow(); }, {}});
  const bool mayClose = updates_->Model().MayClose(ui);
  updates_->Window().Mirror();
  return mayClose;
}

void MainWindow::KeepUpdateOptions() {
  const webupdate::ShowOptions& options = updates_->Model().options();
  model_->KeepSettings({options.dontShowOnStartup, options.onlyMainProgram});
}

}  // namespace otpix::app
