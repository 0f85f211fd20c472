/*
 * Runs one row's state machine and derives its look. The constructor sets the first state from the
 * record's action, and Press moves the state on a button press. Progress and download ends are
 * accepted only for the download the row currently runs. Caption, colour and bar state follow from
 * the state and the error flag.
 */
#include "webupdate/UpdateRow.h"

#include <algorithm>
#include <atomic>
#include <filesystem>

namespace otpix::webupdate {
namespace {

constexpr int kFullProgress = 100;

// One counter is shared by every row and thread and starts at 1, so the default 0 of a row that
// never downloaded matches no download.
std::uint64_t NewDownloadNumber() {
  static std::atomic<std::uint64_t> last{0};
  return ++last;
}

}  // namespace

UpdateRow::UpdateRow(const UpdateRecord& record, std::size_t recordIndex)
    : regName_(record.RegName),
      displayName_(record.AppName),
      version_(record.action == UpdateAction::kInstall ? record.LocalVersion : record.WebVersion),
      link_(record.action == UpdateAction::kInstall ? record.LocalLink : record.WebLink),
      recordIndex_(recordIndex),
      mainProgram_(record.RegName == kOwnRegName),
      state_(record.action == UpdateAction::kInstall ? RowState::kInstall : RowState::kDownload),
      progress_(state_ == RowState::kInstall ? kFullProgress : 0) {}

RowCommand UpdateRow::Press() {
  // Any press clears the failure mark left by an earlier download.
  error_ = false;
  switch (state_) {
    case RowState::kDownload:
      state_ = RowState::kDownloading;
      progress_ = 0;
      downloadNumber_ = NewDownloadNumber();
      return RowCommand::kStartDownload;
    case RowState::kDownloading:
      state_ = RowState::kDownload;
      progress_ = 0;
      // Cancelling also draws a new number, so news from the cancelled download no longer matches.
      downloadNumber_ = NewDownloadNumber();
      return RowCommand::kCancelDownload;
    case RowState::kInstall:
      return RowCommand::kAskInstall;
    case RowState::kCompleted:
      return RowCommand::kNothing;
  }
  return RowCommand::kNothing;
}

void UpdateRow::SetProgress(std::uint64_t downloadNumber, int percent) {
  if (state_ != RowState::kDownloading || downloadNumber != downloadNumber_) return;
  // Out-of-range values are pinned, e.g. 150 becomes 100 and -5 becomes 0.
  progress_ = std::clamp(percent, 0, kFullProgress);
}

std::string UpdateRow::DownloadFinished(std::uint64_t downloadNumber, DownloadOutcome outcome,
                                        const std::string& installerPath) {
  // News from a cancelled or replaced download is ignored.
  if (state_ != RowState::kDownloading || downloadNumber != downloadNumber_) return {};
  switch (outcome) {
    case DownloadOutcome::kSucceeded:
      state_ = RowState::kInstall;
      link_ = installerPath;
      progress_ = kFullProgress;
      return {};
    case DownloadOutcome::kCancelled:
      state_ = RowState::kDownload;
      progress_ = 0;
      return {};
    case DownloadOutcome::kFailed:
    case DownloadOutcome::kNoInstaller:
    case DownloadOutcome::kDigestMismatch:
      break;
  }
  // Each failure returns the row to Download, with a full bar marked as failed.
  state_ = RowState::kDownload;
  error_ = true;
  progress_ = kFullProgress;
  if (outcome == DownloadOutcome::kNoInstaller) {
    return "Error locating update, please try again later.";
  }
  if (outcome == DownloadOutcome::kDigestMismatch) {
    return "\"" + std::filesystem::path(installerPath).filename().string() +
           "\" MD5 Checksum failed!";
  }
  // A plain failure returns no text; the row's colour and bar show it.
  return {};
}

void UpdateRow::InstallStarted() {
  if (state_ != RowState::kInstall) return;
  state_ = RowState::kCompleted;
  progress_ = 0;
}

void UpdateRow::InstallerFailed(const UpdateRecord& record) {
  if (state_ != RowState::kInstall) return;
  // The row drops the local installer and offers the web version and address again.
  version_ = record.WebVersion;
  link_ = record.WebLink;
  state_ = RowState::kDownload;
  error_ = true;
  progress_ = kFullProgress;
}

std::string UpdateRow::Caption() const {
  switch (state_) {
    case RowState::kDownload:
      return "Download";
    case RowState::kDownloading:
      return "Cancel";
    case RowState::kInstall:
      return "Install";
    case RowState::kCompleted:
      return "Completed";
  }
  return {};
}

RowColour UpdateRow::Colour() const {
  // The completed and install-ready colours take precedence over the failure mark.
  if (state_ == RowState::kCompleted) return kRowCompleted;
  if (state_ == RowState::kInstall) return kRowInstallReady;
  if (error_) return kRowFailed;
  return kRowWhite;
}

}  // namespace otpix::webupdate
