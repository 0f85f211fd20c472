/*
 * Checks DecideProgress, which maps the update rows and a ProgressSituation to the taskbar's state
 * and value plus two flags, one to open the window and one to start a pause. The helpers reach
 * each row state through the calls the window itself makes. Each table case compares all four
 * fields and names the case on a mismatch.
 */
#include <gtest/gtest.h>

#include "webupdate/TaskbarProgress.h"

namespace otpix::webupdate {
namespace {

UpdateRow Row(UpdateAction action) {
  UpdateRecord record;
  record.RegName = "Kelvra_Tool";
  record.action = action;
  return UpdateRow(record, 0);
}

UpdateRow Downloading(int percent) {
  UpdateRow row = Row(UpdateAction::kDownload);
  // The report carries the row's own download number, so it counts for this download.
  row.Press();
  row.SetProgress(row.downloadNumber(), percent);
  return row;
}

UpdateRow Failed() {
  UpdateRow row = Row(UpdateAction::kDownload);
  row.Press();
  static_cast<void>(row.DownloadFinished(row.downloadNumber(), DownloadOutcome::kFailed, ""));
  return row;
}

TEST(TaskbarProgressTest, TheDisplayFollowsTheRows) {
  struct Case {
    const char* name;
    std::vector<UpdateRow> rows;
    ProgressSituation situation;
    ProgressView expected;
  };
  // By the table, running downloads average (20 and 60 give 40) and outrank the failed row. A
  // failure outranks a ready install. A ready install asks to open the window only when the window
  // is shut and may open, and shows a full normal bar once the pause is done.
  const Case cases[] = {
      {"DownloadingAverage",
       {Downloading(20), Downloading(60), Failed()},
       {},
       {ProgressState::kNormal, 40}},
      {"Failed", {Failed(), Row(UpdateAction::kInstall)}, {}, {ProgressState::kError, 100}},
      {"ManualCheckFailed", {}, {.manualCheckFailed = true}, {ProgressState::kError, 100}},
      {"InstallReadyOpensTheWindow",
       {Row(UpdateAction::kInstall)},
       {},
       {ProgressState::kIndeterminate, 0, true, true}},
      {"InstallReadyWindowShowing",
       {Row(UpdateAction::kInstall)},
       {.windowShowing = true},
       {ProgressState::kIndeterminate, 0, false, true}},
      {"InstallReadyOptionsKeepTheWindowShut",
       {Row(UpdateAction::kInstall)},
       {.mayOpenWindow = false},
       {ProgressState::kIndeterminate, 0, false, true}},
      {"InstallReadyAfterThePause",
       {Row(UpdateAction::kInstall)},
       {.pauseDone = true},
       {ProgressState::kNormal, 100}},
      {"WindowWaits",
       {Row(UpdateAction::kDownload)},
       {.windowShowing = true},
       {ProgressState::kPaused, 100}},
      {"Nothing", {Row(UpdateAction::kDownload)}, {}, {}},
  };
  for (const Case& c : cases) {
    const ProgressView view = DecideProgress(c.rows, c.situation);
    EXPECT_EQ(view.state, c.expected.state) << c.name;
    EXPECT_EQ(view.value, c.expected.value) << c.name;
    EXPECT_EQ(view.openWindow, c.expected.openWindow) << c.name;
    EXPECT_EQ(view.startPause, c.expected.startPause) << c.name;
  }
}

}  // namespace
}  // namespace otpix::webupdate
