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
  updates_->Window().SetOptions(
      {model_->Settings().dontShowUpdates, model_->Settings().onlyMainUpdates});
  updates_->CheckForUpdates(false);
}

bool MainWindow::MayCloseWhileDownloading() {
  if (!updates_->Downloading()) return true;
  const editor::BoxAnswer answer = services_.dialogs.MessageBox(
      this, editor::BoxIcon::Warning,
      "An update is busy downloading.\n\nDo you want to cancel the download and exit the program?",
      editor::BoxButtons::YesNo);
  if (answer == editor::BoxAnswer::Yes) {
    updates_->CancelDownloads();
    return true;
  }
  updates_->Window().show();
  updates_->Window().raise();
  return false;
}

void MainWindow::KeepUpdateOptions() {
  const webupdate::ShowOptions options = updates_->Window().Options();
  model_->KeepSettings({options.dontShowOnStartup, options.onlyMainProgram});
}

}  // namespace otpix::app
