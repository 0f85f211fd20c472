/*
 * Keeps one run's update state: check numbers, the records and rows of the last finished check,
 * and how download ends and failed installers feed back into updates.ini, the records and the
 * rows. BeginCheck hands out a number that FinishCheck must bring back, and a result under any
 * other number is dropped. Download ends find their row by name and download number. Changes to
 * downloaded installers go through the UpdatesFolder before the in-memory records change.
 */
#include "webupdate/UpdateManager.h"

#include <algorithm>

#include "webupdate/Check.h"
#include "webupdate/Decision.h"

namespace otpix::webupdate {

std::optional<std::uint64_t> UpdateManager::BeginCheck(bool manual) {
  // Refused while a manual check runs, or when an automatic check runs and this one is automatic
  // too; a manual check replaces a running automatic one.
  if (running_ && (running_->manual || !manual)) return std::nullopt;
  // Numbers start at 1, so a rowsCheck of 0 means no check has built rows yet.
  running_ = RunningCheck{++lastCheck_, manual};
  manualCheckFailed_ = false;
  return lastCheck_;
}

std::optional<AfterCheck> UpdateManager::FinishCheck(std::uint64_t check,
                                                     VersionFileContents contents,
                                                     const ShowOptions& options) {
  // A check that was replaced no longer has the running number, so its result is dropped.
  if (!running_ || running_->number != check) return std::nullopt;
  const bool manual = running_->manual;
  running_.reset();
  rowsCheck_ = check;
  records_ = std::move(contents.records);
  messages_ = std::move(contents.messages);
  rows_.clear();
  // Each row keeps its record's position, e.g. actions None, Download, Install give two rows with
  // indices 1 and 2.
  for (std::size_t index = 0; index < records_.size(); ++index) {
    if (records_[index].action != UpdateAction::kNone) rows_.emplace_back(records_[index], index);
  }
  const AfterCheck after = DecideAfterCheck(manual, contents.read, rows_, options);
  manualCheckFailed_ = after.checkFailed;
  return after;
}

DownloadRequest UpdateManager::RequestFor(const UpdateRow& row) const {
  const UpdateRecord& record = records_.at(row.recordIndex());
  return {record.RegName, record.WebLink, record.Exstra2, record.WebVersion};
}

UpdateRow* UpdateManager::RowOf(std::string_view regName, std::uint64_t downloadNumber) {
  const auto found = std::find_if(rows_.begin(), rows_.end(), [&](const UpdateRow& row) {
    return row.regName() == regName && row.downloadNumber() == downloadNumber;
  });
  return found == rows_.end() ? nullptr : &*found;
}

std::string UpdateManager::DownloadFinished(const DownloadRequest& request,
                                            std::uint64_t downloadNumber,
                                            const DownloadResult& result, UpdateFiles& files) {
  DownloadOutcome outcome = result.outcome;
  std::string shown;
  if (outcome == DownloadOutcome::kSucceeded) {
    // The installer is remembered before its row is looked up, so one on disk is recorded even
    // when its row is gone.
    const base::Status remembered = folder_.Remember(
        files, request.regName, {request.version, result.installer.string(), result.digest});
    if (remembered.Ok()) {
      // Every record with the same name and offered version now points at the downloaded
      // installer.
      for (UpdateRecord& record : records_) {
        if (record.RegName != request.regName || record.WebVersion != request.version) continue;
        record.LocalVersion = request.version;
        record.LocalLink = result.installer.string();
        record.LocalDigest = result.digest;
      }
    } else {
      // Not remembered, the installer would be offered for download again by the next run.
      outcome = DownloadOutcome::kFailed;
      shown = "The download could not be recorded in updates.ini: " + remembered.Reason();
    }
  }
  // There is no row when the download was cancelled or the rows were rebuilt; the remember error
  // is still returned.
  UpdateRow* row = RowOf(request.regName, downloadNumber);
  if (row == nullptr) return shown;
  const std::string rowText =
      row->DownloadFinished(downloadNumber, outcome, result.installer.string());
  // A remember error, when there is one, takes precedence over the row's own text.
  return shown.empty() ? rowText : shown;
}

void UpdateManager::InstallerCheckFailed(UpdateRow& row, UpdateFiles& files) {
  UpdateRecord& record = records_.at(row.recordIndex());
  // A failed write is only reported; the record and the row are still reset.
  if (const base::Status forgotten = folder_.Forget(files, record.RegName); !forgotten.Ok()) {
    messages_.push_back("updates.ini could not be written: " + forgotten.Reason());
  }
  record.LocalVersion.clear();
  record.LocalLink.clear();
  record.LocalDigest.clear();
  // Recomputed now that the local version is empty, before the row reads the record.
  record.action = DecideAction(record.CurrentVersion, record.WebVersion, record.LocalVersion);
  row.InstallerFailed(record);
}

std::string UpdateManager::InstallDigestFor(const UpdateRow& row) const {
  return InstallDigest(records_.at(row.recordIndex()));
}

}  // namespace otpix::webupdate
