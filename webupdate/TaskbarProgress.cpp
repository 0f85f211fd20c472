/*
 * Picks the launcher icon's progress view from the rows and the window's situation. The cases are
 * tested in a fixed order, so an earlier one wins: downloads first, then a failure, then
 * install-ready rows, then a window that waits for the user.
 */
#include "webupdate/TaskbarProgress.h"

#include <algorithm>

#include "webupdate/ShowRules.h"

namespace otpix::webupdate {
namespace {

constexpr int kFull = 100;

}  // namespace

ProgressView DecideProgress(const std::vector<UpdateRow>& rows,
                            const ProgressSituation& situation) {
  if (AnyRowDownloading(rows)) {
    int sum = 0;
    int count = 0;
    for (const UpdateRow& row : rows) {
      if (row.state() != RowState::kDownloading) continue;
      sum += row.progress();
      ++count;
    }
    // Integer average over the downloading rows only, e.g. rows at 40 and 91 give 65.
    return {ProgressState::kNormal, sum / count};
  }
  // An empty row list after a failed manual check also shows as an error.
  if (AnyRowFailed(rows) || (rows.empty() && situation.manualCheckFailed)) {
    return {ProgressState::kError, kFull};
  }
  const bool installReady = std::any_of(rows.begin(), rows.end(), [](const UpdateRow& row) {
    return row.state() == RowState::kInstall;
  });
  if (installReady && situation.pauseDone) return {ProgressState::kNormal, kFull};
  // Until the pause has passed, install-ready rows show as indeterminate and ask the front end to
  // start the pause, opening the window only when it is hidden and allowed to open.
  if (installReady) {
    return {ProgressState::kIndeterminate, 0, !situation.windowShowing && situation.mayOpenWindow,
            true};
  }
  if (situation.windowShowing) return {ProgressState::kPaused, kFull};
  return {};
}

}  // namespace otpix::webupdate
