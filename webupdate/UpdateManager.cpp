#include "webupdate/UpdateManager.h"

#include "webupdate/Check.h"

namespace otpix::webupdate {

std::optional<std::uint64_t> UpdateManager::BeginCheck(bool manual) {
  if (running_ && (running_->manual || !manual)) return std::nullopt;
  running_ = RunningCheck{++lastCheck_, manual};
  manualCheckFailed_ = false;
  return lastCheck_;
}

std::optional<AfterCheck> UpdateManager::FinishCheck(std::uint64_t check,
                                                     VersionFileContents contents,
                                                     const ShowOptions& options) {
  if (!running_ || running_->number != check) return std::nullopt;
  const bool manual = running_->manual;
  running_.reset();
  records_ = std::move(contents.records);
  messages_ = std::move(contents.messages);
  rows_.clear();
  for (std::size_t index = 0; index < records_.size(); ++index) {
    if (records_[index].action != UpdateAction::kNone) rows_.emplace_back(records_[index], index);
  }
  const AfterCheck after = DecideAfterCheck(manual, contents.read, rows_, options);
  manualCheckFailed_ = after.checkFailed;
  return after;
}

DownloadRequest UpdateManager::RequestFor(const UpdateRow& row) const {
  const UpdateRecord& record = records_.at(row.recordIndex());
  return {record.RegName, record.WebLink, record.Exstra2};
}

std::string UpdateManager::DownloadFinished(std::size_t rowIndex, std::uint64_t downloadNumber,
                                            const DownloadResult& result, UpdateFiles& files) {
  UpdateRow& row = rows_.at(rowIndex);
  if (result.outcome == DownloadOutcome::kSucceeded) {
    UpdateRecord& record = records_.at(row.recordIndex());
    record.LocalVersion = record.WebVersion;
    record.LocalLink = result.installer.string();
    record.LocalDigest = result.digest;
    std::string error;
    if (!folder_.Remember(files, record.RegName,
                          {record.LocalVersion, record.LocalLink, record.LocalDigest}, error)) {
      messages_.push_back("updates.ini could not be written: " + error);
    }
  }
  return row.DownloadFinished(downloadNumber, result.outcome, result.installer.string());
}

std::string UpdateManager::InstallDigestFor(const UpdateRow& row) const {
  return InstallDigest(records_.at(row.recordIndex()));
}

}  // namespace otpix::webupdate
