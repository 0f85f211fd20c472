/*
 * Decides what the updates window shows after a check and answers questions about the rows by
 * scanning their states, errors or main-program flags; StartAllDownloads is the only function that
 * changes rows.
 */
#include "webupdate/ShowRules.h"

#include <algorithm>

namespace otpix::webupdate {
namespace {

bool AnyRowIn(const std::vector<UpdateRow>& rows, RowState state) {
  return std::any_of(rows.begin(), rows.end(),
                     [state](const UpdateRow& row) { return row.state() == state; });
}

}  // namespace

AfterCheck DecideAfterCheck(bool manual, bool fileRead, const std::vector<UpdateRow>& rows,
                            const ShowOptions& options) {
  AfterCheck after;
  if (!rows.empty()) {
    // A manual check always shows rows; an automatic one shows them unless startup showing is off,
    // or only the main program counts and no row is for it.
    after.showWindow = manual || (!options.dontShowOnStartup &&
                                  (!options.onlyMainProgram || AnyRowForMainProgram(rows)));
    return after;
  }
  // An automatic check that found nothing stays silent.
  if (!manual) return after;
  after.showWindow = true;
  // Without rows, a manual check reports either that all is current or, when the version file was
  // not read, a failed check.
  after.message = fileRead ? CheckMessage::kLatestVersions : CheckMessage::kCheckFailed;
  after.checkFailed = !fileRead;
  return after;
}

bool AnyRowDownloading(const std::vector<UpdateRow>& rows) {
  return AnyRowIn(rows, RowState::kDownloading);
}

bool AnyRowFailed(const std::vector<UpdateRow>& rows) {
  return std::any_of(rows.begin(), rows.end(), [](const UpdateRow& row) { return row.error(); });
}

bool AnyRowForMainProgram(const std::vector<UpdateRow>& rows) {
  return std::any_of(rows.begin(), rows.end(),
                     [](const UpdateRow& row) { return row.mainProgram(); });
}

bool CanDownloadAll(const std::vector<UpdateRow>& rows) {
  return AnyRowIn(rows, RowState::kDownload) && !AnyRowDownloading(rows);
}

bool UpdatesAvailable(const std::vector<UpdateRow>& rows) {
  return std::any_of(rows.begin(), rows.end(),
                     [](const UpdateRow& row) { return row.state() != RowState::kCompleted; });
}

std::vector<std::size_t> StartAllDownloads(std::vector<UpdateRow>& rows) {
  std::vector<std::size_t> started;
  for (std::size_t index = 0; index < rows.size(); ++index) {
    if (rows[index].state() == RowState::kDownload &&
        rows[index].Press() == RowCommand::kStartDownload) {
      started.push_back(index);
    }
  }
  return started;
}

}  // namespace otpix::webupdate
