#include "app/UpdatesController.h"

#include "app/WindowDialogs.h"
#include "editor/PlatformInfo.h"
#include "platform/updates/CurlHttpClient.h"

namespace otpix::app {

UpdatesController::UpdatesController(const std::filesystem::path& dataFolder,
                                     base::IniFile machineSettings, WindowDialogs& dialogs)
    : dialogs_(dialogs),
      machineSettings_(std::move(machineSettings)),
      source_(webupdate::ReadUpdateSource(machineSettings_, webupdate::ProcessVariable)),
      manager_(webupdate::UpdatesFolder(webupdate::UpdatesFolderIn(dataFolder))) {
  UpdatePorts ports{[this] {
                      return std::make_unique<platform::CurlHttpClient>(clock_,
                                                                        source_.extraAuthorities);
                    },
                    archive_,
                    md5_,
                    files_,
                    launcher_,
                    {}};
  // A window of its own on the desktop, as the main window is.
  window_ = std::make_unique<UpdatesWindow>(manager_, std::move(ports), dialogs_);
  connect(window_.get(), &UpdatesWindow::RowsChanged, this,
          [this] { emit AvailableChanged(webupdate::UpdatesAvailable(manager_.rows())); });
  connect(window_.get(), &UpdatesWindow::InstallStarted, this, &UpdatesController::InstallStarted);
}

UpdatesController::~UpdatesController() {
  {
    const std::lock_guard lock(checksMutex_);
    for (const auto& check : checks_) check->Cancel();
  }
  for (std::thread& thread : threads_) thread.join();
  window_.reset();
}

void UpdatesController::CheckForUpdates(bool manual) {
  const auto& rows = manager_.rows();
  if (manual && (webupdate::AnyRowDownloading(rows) || webupdate::AnyRowFailed(rows))) {
    window_->show();
    window_->raise();
    return;
  }
  const std::optional<std::uint64_t> check = manager_.BeginCheck(manual);
  if (!check) return;
  std::vector<std::string> notes;
  webupdate::MachineState machine = webupdate::ReadMachineState(
      machineSettings_, "V" + editor::ProgramVersionText(), manager_.folder(), files_, notes);
  auto http = std::make_shared<platform::CurlHttpClient>(clock_, source_.extraAuthorities);
  {
    const std::lock_guard lock(checksMutex_);
    checks_.push_back(http);
  }
  threads_.emplace_back([this, http, machine = std::move(machine), check = *check] {
    manager_.folder().RemoveUnfinishedDownloads(files_);
    webupdate::VersionFileContents contents = webupdate::RunCheckAt(source_, *http, machine);
    QMetaObject::invokeMethod(
        this, [this, check, contents = std::move(contents)] { CheckEnded(check, contents); },
        Qt::QueuedConnection);
  });
}

bool UpdatesController::Downloading() const {
  return webupdate::AnyRowDownloading(manager_.rows());
}

void UpdatesController::CancelDownloads() {
  window_->CancelDownloads();
}

void UpdatesController::CheckEnded(std::uint64_t check, webupdate::VersionFileContents contents) {
  const std::optional<webupdate::AfterCheck> after =
      manager_.FinishCheck(check, std::move(contents), window_->Options());
  if (!after) return;
  window_->ShowRows();
  if (after->showWindow) {
    window_->showNormal();
    window_->raise();
  }
  if (after->message == webupdate::CheckMessage::kLatestVersions) {
    static_cast<void>(dialogs_.MessageBox(window_.get(), editor::BoxIcon::Information,
                                          webupdate::kLatestVersionsText, editor::BoxButtons::Ok));
  } else if (after->message == webupdate::CheckMessage::kCheckFailed) {
    static_cast<void>(dialogs_.MessageBox(window_.get(), editor::BoxIcon::Warning,
                                          webupdate::kCheckFailedText, editor::BoxButtons::Ok));
  }
}

}  // namespace otpix::app
