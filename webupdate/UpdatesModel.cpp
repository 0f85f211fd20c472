/*
 * Carries out the updates model's commands on the UpdateManager that holds the rows. Checks and
 * downloads are created here, kept in checks_ and downloads_ so that Stop can cancel them, and
 * handed to the front end to run; their ends come back through CheckEnded and DownloadEnded, which
 * drop them and pass the result to the manager. A row's button goes through UpdateRow::Press,
 * whose returned command decides whether a download starts, is cancelled, or the install is asked
 * for. Boxes and window requests go through the UpdatesUi that each call receives.
 */
#include "webupdate/UpdatesModel.h"

#include <algorithm>

namespace otpix::webupdate {

UpdatesModel::UpdatesModel(UpdateManager& manager, UpdateTools tools, CheckSettings settings)
    : manager_(manager), tools_(std::move(tools)), settings_(std::move(settings)) {}

void UpdatesModel::Stop() {
  // This only cancels; the runs stay listed until their ends are reported.
  for (const auto& check : checks_) check->Cancel();
  for (const auto& [number, download] : downloads_) download->Cancel();
}

void UpdatesModel::TickDontShowOnStartup(bool ticked) {
  options_.dontShowOnStartup = ticked;
  if (ticked) options_.onlyMainProgram = false;
}

void UpdatesModel::TickOnlyMainProgram(bool ticked) {
  options_.onlyMainProgram = ticked;
  if (ticked) options_.dontShowOnStartup = false;
}

std::shared_ptr<CheckRun> UpdatesModel::BeginCheck(bool manual, UpdatesUi& ui) {
  // A manual check that would replace rows with a download or a failure in them shows the window
  // instead and starts nothing.
  if (manual && (AnyRowDownloading(rows()) || AnyRowFailed(rows()))) {
    ui.ShowWindow();
    return nullptr;
  }
  // The manager hands out the check's number, or nothing when no check may start.
  const std::optional<std::uint64_t> number = manager_.BeginCheck(manual);
  if (!number) return nullptr;
  std::vector<std::string> notes;
  // Notes gathered while reading the machine state travel with the check run.
  MachineState machine = ReadMachineState(settings_.machineSettings, settings_.ownVersion,
                                          manager_.folder(), tools_.files, notes);
  checks_.push_back(std::make_shared<CheckRun>(*number, tools_.newHttpClient(), settings_.source,
                                               std::move(machine), manager_.folder(), tools_.files,
                                               std::move(notes)));
  return checks_.back();
}

void UpdatesModel::CheckEnded(const CheckRun& check, VersionFileContents contents, UpdatesUi& ui) {
  // Removed by identity, so Stop no longer cancels a check that has ended.
  std::erase_if(checks_, [&check](const auto& running) { return running.get() == &check; });
  const std::optional<AfterCheck> after =
      manager_.FinishCheck(check.number(), std::move(contents), options_);
  // With no result a later check owns the rows, so neither the window nor a box appears.
  if (!after) return;
  if (after->showWindow) ui.ShowWindow();
  if (after->message == CheckMessage::kLatestVersions) {
    ui.Tell(BoxKind::kInformation, kLatestVersionsText);
  } else if (after->message == CheckMessage::kCheckFailed) {
    ui.Tell(BoxKind::kWarning, kCheckFailedText);
  }
}

std::shared_ptr<RowDownload> UpdatesModel::Press(std::size_t row, UpdatesUi& ui) {
  // Read before Press moves the row on, so a cancel finds the download under the number it was
  // started with.
  const std::uint64_t number = rows()[row].downloadNumber();
  switch (manager_.rows()[row].Press()) {
    case RowCommand::kStartDownload:
      return StartDownload(row);
    case RowCommand::kCancelDownload:
      CancelDownload(number);
      break;
    case RowCommand::kAskInstall:
      Install(row, ui);
      break;
    case RowCommand::kNothing:
      break;
  }
  return nullptr;
}

std::shared_ptr<RowDownload> UpdatesModel::Download(std::size_t row) {
  UpdateRow& offered = manager_.rows()[row];
  // The state is tested first, so Press, which in other states could cancel or ask to install, is
  // called only on a row that offers a download.
  if (offered.state() != RowState::kDownload || offered.Press() != RowCommand::kStartDownload) {
    return nullptr;
  }
  return StartDownload(row);
}

std::vector<std::shared_ptr<RowDownload>> UpdatesModel::DownloadAll() {
  std::vector<std::shared_ptr<RowDownload>> started;
  // StartAllDownloads gives the indices of the rows it set downloading; each of them gets its own
  // run.
  for (const std::size_t row : StartAllDownloads(manager_.rows())) {
    started.push_back(StartDownload(row));
  }
  return started;
}

std::shared_ptr<RowDownload> UpdatesModel::StartDownload(std::size_t row) {
  const UpdateRow& started = rows()[row];
  auto download = std::make_shared<RowDownload>(
      tools_, manager_.folder(), manager_.RequestFor(started), started.downloadNumber());
  // Kept by number, so a cancel or an end still finds it after a new check has replaced its row.
  downloads_[download->number()] = download;
  return download;
}

void UpdatesModel::DownloadProgress(const RowDownload& download, int percent) {
  // RowOf finds no row once the rows are replaced or the row has moved on to another download, and
  // the progress is then dropped.
  if (UpdateRow* row = manager_.RowOf(download.request().regName, download.number())) {
    row->SetProgress(download.number(), percent);
  }
}

void UpdatesModel::DownloadEnded(const RowDownload& download, const DownloadResult& result,
                                 UpdatesUi& ui) {
  // Forgotten first, so a later cancel of this number finds nothing to cancel.
  downloads_.erase(download.number());
  const std::string shown =
      manager_.DownloadFinished(download.request(), download.number(), result, tools_.files);
  // An empty text means the end needs no box.
  if (shown.empty()) return;
  ui.ShowWindow();
  ui.Tell(BoxKind::kError, shown);
}

void UpdatesModel::CancelDownloads() {
  for (UpdateRow& row : manager_.rows()) {
    if (row.state() != RowState::kDownloading) continue;
    const std::uint64_t number = row.downloadNumber();
    // The run is cancelled only for rows whose Press answers kCancelDownload.
    if (row.Press() == RowCommand::kCancelDownload) CancelDownload(number);
  }
}

void UpdatesModel::CancelDownload(std::uint64_t number) {
  if (const auto running = downloads_.find(number); running != downloads_.end()) {
    running->second->Cancel();
    // An unknown number means the download has already ended and been erased.
    downloads_.erase(running);
  }
}

std::string UpdatesModel::Description(std::size_t row) const {
  const std::string& text = manager_.records().at(rows().at(row).recordIndex()).Exstra1;
  if (text.empty()) return "No description available";
  std::string lines = text;
  // Each "#10" becomes a line break, so "A#10B" reads "A\nB". The search resumes at the inserted
  // "\n", which cannot start another match.
  for (std::size_t at = lines.find("#10"); at != std::string::npos; at = lines.find("#10", at)) {
    lines.replace(at, 3, "\n");
  }
  return lines;
}

bool UpdatesModel::FileLocationEnabled(std::size_t row) const {
  return rows().at(row).state() == RowState::kInstall;
}

std::filesystem::path UpdatesModel::FileLocation(std::size_t row) const {
  // This is the folder that holds the downloaded installer the row links to.
  return std::filesystem::path(rows().at(row).link()).parent_path();
}

bool UpdatesModel::MayClose(UpdatesUi& ui) {
  if (!Downloading()) return true;
  if (ui.Ask(kCloseWhileDownloadingQuestion, QuestionButtons::kYesNo)) {
    // Yes cancels every running download before closing is allowed; No keeps the program open and
    // brings the window back.
    CancelDownloads();
    return true;
  }
  ui.ShowWindow();
  return false;
}

}  // namespace otpix::webupdate
