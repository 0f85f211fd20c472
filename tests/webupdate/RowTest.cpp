/*
 * Tests UpdateRow's states and captions, the helpers that act on a list of rows, and
 * DecideAfterCheck. Record gives the web and local sides different versions and links, so each
 * test can see which side a row shows. A row accepts progress and finish news only under its
 * current downloadNumber(), so news from a cancelled transfer or from another row changes nothing.
 */
#include <gtest/gtest.h>

#include <vector>

#include "webupdate/ShowRules.h"
#include "webupdate/UpdateRow.h"

namespace otpix::webupdate {
namespace {

UpdateRecord Record(const char* regName, UpdateAction action) {
  UpdateRecord record;
  record.RegName = regName;
  record.AppName = "Kelvra Tool";
  record.WebVersion = "V2.0.0.0";
  record.WebLink = "https://example.test/tool.zip";
  record.LocalVersion = "V2.1.0.0";
  record.LocalLink = "/u/Updates/tool/tool.AppImage";
  record.action = action;
  return record;
}

void ExpectLooks(const UpdateRow& row, const char* caption, RowColour colour, int progress) {
  EXPECT_EQ(row.Caption(), caption);
  EXPECT_EQ(row.Colour(), colour);
  EXPECT_EQ(row.progress(), progress);
}

// Walks the whole path: Download, then Cancel while progress shows, Install at 100 with the link
// switched to the downloaded file, then Completed with progress 0, controls disabled and Press
// doing nothing.
TEST(RowTest, DownloadRowMovesThroughCancelInstallAndCompleted) {
  UpdateRow row(Record("Kelvra_Tool", UpdateAction::kDownload), 1);
  EXPECT_EQ(row.Label(), "Kelvra Tool V2.0.0.0");
  EXPECT_EQ(row.link(), "https://example.test/tool.zip");
  ExpectLooks(row, "Download", kRowWhite, 0);

  ASSERT_EQ(row.Press(), RowCommand::kStartDownload);
  row.SetProgress(row.downloadNumber(), 40);
  ExpectLooks(row, "Cancel", kRowWhite, 40);

  // An empty string means the row has no message to show.
  EXPECT_EQ(row.DownloadFinished(row.downloadNumber(), DownloadOutcome::kSucceeded,
                                 "/u/Updates/Kelvra_Tool/tool.AppImage"),
            "");
  ExpectLooks(row, "Install", kRowInstallReady, 100);
  EXPECT_EQ(row.link(), "/u/Updates/Kelvra_Tool/tool.AppImage");

  ASSERT_EQ(row.Press(), RowCommand::kAskInstall);
  EXPECT_TRUE(row.controlsEnabled());
  row.InstallStarted();
  ExpectLooks(row, "Completed", kRowCompleted, 0);
  EXPECT_FALSE(row.controlsEnabled());
  EXPECT_EQ(row.Press(), RowCommand::kNothing);
}

// A failed installer check swaps in the download record and shows it in the failed colour at 100,
// so the next press downloads again.
TEST(RowTest, AnInstallerThatFailsItsCheckOffersTheDownloadAgain) {
  UpdateRow row(Record("Kelvra_Tool", UpdateAction::kInstall), 0);
  row.InstallerFailed(Record("Kelvra_Tool", UpdateAction::kDownload));
  EXPECT_EQ(row.Label(), "Kelvra Tool V2.0.0.0");
  EXPECT_EQ(row.link(), "https://example.test/tool.zip");
  ExpectLooks(row, "Download", kRowFailed, 100);
  EXPECT_EQ(row.Press(), RowCommand::kStartDownload);
}

// Two rows built from identical records still get different numbers. The second row ignores the
// first's news: its progress stays 0 and it stays on Cancel.
TEST(RowTest, DownloadNumbersAreNeverSharedByTwoRows) {
  UpdateRow first(Record("Kelvra_Tool", UpdateAction::kDownload), 0);
  UpdateRow second(Record("Kelvra_Tool", UpdateAction::kDownload), 0);  // a later check's row
  first.Press();
  second.Press();
  EXPECT_NE(first.downloadNumber(), second.downloadNumber());
  second.SetProgress(first.downloadNumber(), 50);
  EXPECT_EQ(second.DownloadFinished(first.downloadNumber(), DownloadOutcome::kFailed, ""), "");
  ExpectLooks(second, "Cancel", kRowWhite, 0);
}

// An install-only row shows the local version and path. mainProgram() is true only for the other
// RegName used here.
TEST(RowTest, InstallOnlyRowShowsTheDownloadedVersionAndPath) {
  const UpdateRow row(Record("Kelvra_Tool", UpdateAction::kInstall), 0);
  EXPECT_EQ(row.Label(), "Kelvra Tool V2.1.0.0");
  EXPECT_EQ(row.link(), "/u/Updates/tool/tool.AppImage");
  ExpectLooks(row, "Install", kRowInstallReady, 100);
  EXPECT_FALSE(row.mainProgram());
  EXPECT_TRUE(UpdateRow(Record("Kelvra_Otpix", UpdateAction::kInstall), 0).mainProgram());
}

// Cancel returns to Download at once. The cancelled number's late progress and finish change
// nothing, before and after a new download starts, and set no error.
TEST(RowTest, CancelReturnsToDownloadAtOnceAndIgnoresTheCancelledTransfer) {
  UpdateRow row(Record("Kelvra_Tool", UpdateAction::kDownload), 0);
  row.Press();
  const std::uint64_t cancelled = row.downloadNumber();
  ASSERT_EQ(row.Press(), RowCommand::kCancelDownload);
  ExpectLooks(row, "Download", kRowWhite, 0);

  // The cancelled transfer's late news changes nothing, also after a new download started.
  row.SetProgress(cancelled, 70);
  EXPECT_EQ(row.DownloadFinished(cancelled, DownloadOutcome::kSucceeded, "/u/Updates/x"), "");
  ExpectLooks(row, "Download", kRowWhite, 0);
  row.Press();
  row.SetProgress(cancelled, 70);
  EXPECT_EQ(row.DownloadFinished(cancelled, DownloadOutcome::kFailed, ""), "");
  ExpectLooks(row, "Cancel", kRowWhite, 0);
  EXPECT_FALSE(row.error());
}

// Each failure outcome returns its message, turns the row red with a failed bar at 100, and a new
// press goes back to Cancel with a normal bar at 0. A cancelled outcome gives no message and a
// white Download row.
TEST(RowTest, FailedDownloadsTurnRedWithTheirMessageUntilRetried) {
  struct Case {
    DownloadOutcome outcome;
    const char* message;
  };
  const Case cases[] = {
      {DownloadOutcome::kFailed, ""},
      {DownloadOutcome::kNoInstaller, "Error locating update, please try again later."},
      {DownloadOutcome::kDigestMismatch, "\"tool.AppImage\" MD5 Checksum failed!"},
  };
  for (const Case& c : cases) {
    UpdateRow row(Record("Kelvra_Tool", UpdateAction::kDownload), 0);
    row.Press();
    EXPECT_EQ(row.DownloadFinished(row.downloadNumber(), c.outcome,
                                   "/u/Updates/Kelvra_Tool/tool.AppImage"),
              c.message);
    ExpectLooks(row, "Download", kRowFailed, 100);
    EXPECT_EQ(row.barState(), BarState::kFailed);
    EXPECT_TRUE(row.error());
    row.Press();
    ExpectLooks(row, "Cancel", kRowWhite, 0);
    EXPECT_EQ(row.barState(), BarState::kNormal);
  }
  UpdateRow cancelled(Record("Kelvra_Tool", UpdateAction::kDownload), 0);
  cancelled.Press();
  EXPECT_EQ(cancelled.DownloadFinished(cancelled.downloadNumber(), DownloadOutcome::kCancelled, ""),
            "");
  ExpectLooks(cancelled, "Download", kRowWhite, 0);
}

// Progress is clamped to 0 to 100: 250 shows as 100 and -5 as 0.
TEST(RowTest, ProgressStaysWithinTheBar) {
  UpdateRow row(Record("Kelvra_Tool", UpdateAction::kDownload), 0);
  row.Press();
  row.SetProgress(row.downloadNumber(), 250);
  EXPECT_EQ(row.progress(), 100);
  row.SetProgress(row.downloadNumber(), -5);
  EXPECT_EQ(row.progress(), 0);
}

// StartAllDownloads returns the indices of the rows it started, here only 1, and leaves the
// install row alone. While a download runs, Download all is not offered; a failed row makes it
// possible again.
TEST(RowListTest, DownloadAllStartsOnlyTheRowsThatOfferDownload) {
  std::vector<UpdateRow> rows{UpdateRow(Record("Kelvra_Otpix", UpdateAction::kInstall), 0),
                              UpdateRow(Record("Kelvra_Tool", UpdateAction::kDownload), 1)};
  EXPECT_TRUE(CanDownloadAll(rows));
  EXPECT_EQ(StartAllDownloads(rows), std::vector<std::size_t>{1});
  EXPECT_EQ(rows[0].state(), RowState::kInstall);
  EXPECT_TRUE(AnyRowDownloading(rows));
  EXPECT_FALSE(CanDownloadAll(rows));
  EXPECT_TRUE(StartAllDownloads(rows).empty());

  rows[1].DownloadFinished(rows[1].downloadNumber(), DownloadOutcome::kFailed, "");
  EXPECT_TRUE(AnyRowFailed(rows));
  EXPECT_TRUE(CanDownloadAll(rows));
  EXPECT_TRUE(UpdatesAvailable(rows));
}

// Updates stay available until every row has reached Completed.
TEST(RowListTest, UpdatesStayAvailableUntilEveryRowIsCompleted) {
  std::vector<UpdateRow> rows{UpdateRow(Record("Kelvra_Otpix", UpdateAction::kInstall), 0),
                              UpdateRow(Record("Kelvra_Tool", UpdateAction::kInstall), 1)};
  rows[0].InstallStarted();
  EXPECT_TRUE(UpdatesAvailable(rows));
  rows[1].InstallStarted();
  EXPECT_FALSE(UpdatesAvailable(rows));
  EXPECT_FALSE(CanDownloadAll(rows));
}

struct ShowCase {
  const char* name;
  bool manual;
  bool fileRead;
  std::vector<const char*> rowNames;
  ShowOptions options;
  // Brace initialization such as {true} sets only showWindow, and the other AfterCheck fields keep
  // their defaults.
  AfterCheck expected;
};

// Lets gtest print a failing case by its name instead of its bytes.
void PrintTo(const ShowCase& c, std::ostream* os) {
  *os << c.name;
}

class ShowRulesTest : public ::testing::TestWithParam<ShowCase> {};

TEST_P(ShowRulesTest, WindowAndMessageAfterACheck) {
  const ShowCase& c = GetParam();
  std::vector<UpdateRow> rows;
  // Every row is built as a download row; only RegName differs between cases.
  for (const char* name : c.rowNames) rows.emplace_back(Record(name, UpdateAction::kDownload), 0);
  const AfterCheck after = DecideAfterCheck(c.manual, c.fileRead, rows, c.options);
  EXPECT_EQ(after.showWindow, c.expected.showWindow);
  EXPECT_EQ(after.message, c.expected.message);
  EXPECT_EQ(after.checkFailed, c.expected.checkFailed);
}

constexpr ShowOptions kShowAll{false, false};
constexpr ShowOptions kOnlyMain{false, true};
constexpr ShowOptions kDontShow{true, false};

// An automatic check shows the window only when rows exist and the options allow it; the kOnlyMain
// cases show it only when the main program's row is there. An automatic check that fails stays
// silent. A manual check always shows the window whatever the options are, with the up-to-date
// message, or the failure message and checkFailed. Each case's name becomes its test name.
INSTANTIATE_TEST_SUITE_P(
    Checks, ShowRulesTest,
    ::testing::Values(
        ShowCase{"AutomaticWithRows", false, true, {"Kelvra_Tool"}, kShowAll, {true}},
        ShowCase{"AutomaticDontShow", false, true, {"Kelvra_Otpix"}, kDontShow, {false}},
        ShowCase{"AutomaticOnlyMainWithoutMain", false, true, {"Kelvra_Tool"}, kOnlyMain, {false}},
        ShowCase{"AutomaticOnlyMainWithMain",
                 false,
                 true,
                 {"Kelvra_Tool", "Kelvra_Otpix"},
                 kOnlyMain,
                 {true}},
        ShowCase{"AutomaticNothing", false, true, {}, kShowAll, {false}},
        ShowCase{"AutomaticFailed", false, false, {}, kShowAll, {false}},
        ShowCase{"ManualWithRowsIgnoresTheOptions", true, true, {"Kelvra_Tool"}, kDontShow, {true}},
        ShowCase{"ManualUpToDate",
                 true,
                 true,
                 {},
                 kDontShow,
                 {true, CheckMessage::kLatestVersions, false}},
        ShowCase{
            "ManualFailed", true, false, {}, kShowAll, {true, CheckMessage::kCheckFailed, true}}),
    [](const ::testing::TestParamInfo<ShowCase>& info) { return info.param.name; });

}  // namespace
}  // namespace otpix::webupdate
