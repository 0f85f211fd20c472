// The rules both front ends drive, without a window: the options, the order of the install
// questions, checks and downloads that end in boxes, the rows' menu and closing while downloading.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>

#include "UpdateFakes.h"
#include "platform/updates/UpdateFileSystem.h"
#include "webupdate/UpdatesModel.h"

namespace otpix::webupdate {
namespace {

using namespace fakes;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// The question expected first whenever row 0, the program's own update, is pressed while ready to
// install; what follows depends on its answer.
const std::string kOwnQuestion =
    "Update\n\nThis process will close to install the update.\n\nDo you want to install the "
    "update now?";
// The question expected when another program's row is pressed while ready to install; the
// AnotherProgram case shows that a Yes starts that installer with no further box.
const std::string kToolQuestion =
    "Please make sure the Kelvra Reflash is not running before you continue.\n\nClick 'Ok' to "
    "continue.";

// Boxes as texts in the order they opened; questions take the scripted answers (none left: No).
class ScriptedUi final : public UpdatesUi {
 public:
  // Consumed front first, one per Ask, so a case lists its answers in the order its questions are
  // expected.
  std::deque<bool> answers;
  // Tell and Ask both append here, so one sequence holds notices and questions alike, in the order
  // they opened.
  std::vector<std::string> boxes;
  // Counts ShowWindow calls, so tests can tell how often the model brought the window forward.
  int windowShown = 0;
  std::vector<bool> installersStarted;  // whether each was the program's own

  void Tell(BoxKind, const std::string& text) override { boxes.push_back(text); }
  bool Ask(const std::string& text, QuestionButtons) override {
    boxes.push_back(text);
    // With answers {true, false}, the first question gets Yes, the second No, and a third also No
    // because an empty queue answers No.
    const bool yes = !answers.empty() && answers.front();
    if (!answers.empty()) answers.pop_front();
    return yes;
  }
  void ShowWindow() override { ++windowShown; }
  // One entry per started installer, so an empty vector shows nothing started even after a Yes.
  void InstallerStarted(bool mainProgram) override { installersStarted.push_back(mainProgram); }
};

// The model on fakes in a folder of the test's own, with the rows of one manual check.
class UpdatesModelTest : public ::testing::Test {
 public:
  // The table tests call SetUp again for each case: model_ is dropped first so it never outlives
  // the manager it was built on, and manager and model are rebuilt on FreshFolder("model").
  void SetUp() override {
    model_.reset();
    ui_ = ScriptedUi();
    starter_ = FakeStarter();
    updates_ = FreshFolder("model") / "Updates";
    manager_ = std::make_unique<UpdateManager>(UpdatesFolder(updates_));
    // Each HTTP client the model asks for is a new FakeHttp; the other tools are fixture members
    // that tests tune beforehand (starter_.works) or read afterwards (starter_.started).
    model_ = std::make_unique<UpdatesModel>(
        *manager_, UpdateTools{[] { return std::make_unique<FakeHttp>(); }, archive_, hasher_,
                               files_, starter_});
  }

  // A record of the version file; `installer` names its downloaded installer's contents (the
  // digest it was checked against is the good one), empty when none is on disk.
  UpdateRecord Record(const std::string& regName, const std::string& appName,
                      const std::string& installer = "",
                      const std::string& digest = kGoodInstaller) {
    // Without an installer the record offers a download; with one, the contents are written to
    // updates_/regName/regName.AppImage and the record is ready to install at the web version, as
    // after an earlier download.
    UpdateRecord record;
    record.RegName = regName;
    record.AppName = appName;
    record.WebVersion = "V2.0.0.0";
    record.WebLink = "https://example.test/" + regName + ".zip";
    // The #10 marks a line break, which the menu test expects Description to return as "\n".
    record.Exstra1 = "First line#10Second line";
    record.action = UpdateAction::kDownload;
    if (!installer.empty()) {
      const std::filesystem::path path = updates_ / regName / (regName + ".AppImage");
      WriteFile(path, installer);
      record.action = UpdateAction::kInstall;
      record.LocalVersion = record.WebVersion;
      record.LocalLink = path.string();
      // An empty digest means no digest was recorded, which the NoDigest cases answer with
      // kNoDigestQuestion.
      record.LocalDigest = digest;
    }
    return record;
  }

  // The rows of a manual check that read these records; its boxes are forgotten.
  void Offer(std::vector<UpdateRecord> records) {
    // A manual check must begin on the idle model; ASSERT_TRUE only leaves this helper, so a
    // failing caller goes on with no rows.
    const std::shared_ptr<CheckRun> check = model_->BeginCheck(true, ui_);
    ASSERT_TRUE(check);
    VersionFileContents contents;
    contents.read = true;
    contents.records = std::move(records);
    // Tests index the rows in the order the records are passed here, row 0 being the first record.
    model_->CheckEnded(*check, std::move(contents), ui_);
    // The fresh UI drops the boxes and window count of the check, so each test's expectations
    // start at the action under test.
    ui_ = ScriptedUi();
  }

  std::filesystem::path updates_;
  FakeArchive archive_;
  FakeHasher hasher_;
  platform::UpdateFileSystem files_;
  FakeStarter starter_;
  // Held by pointer so SetUp can rebuild it on a new folder.
  std::unique_ptr<UpdateManager> manager_;
  std::unique_ptr<UpdatesModel> model_;
  ScriptedUi ui_;
};

TEST_F(UpdatesModelTest, TickingOneOptionUnticksTheOther) {
  struct Case {
    ShowOptions before;
    bool dontShow;  // which box is clicked
    bool ticked;
    ShowOptions after;
  };
  // In the first case only onlyMainProgram is set; ticking dontShowOnStartup sets it and clears
  // the other, giving {true, false}. Unticking either leaves both false.
  const Case cases[] = {
      {{false, true}, true, true, {true, false}},
      {{true, false}, false, true, {false, true}},
      {{true, false}, true, false, {false, false}},
      {{false, true}, false, false, {false, false}},
  };
  for (const Case& c : cases) {
    model_->SetOptions(c.before);
    if (c.dontShow) {
      model_->TickDontShowOnStartup(c.ticked);
    } else {
      model_->TickOnlyMainProgram(c.ticked);
    }
    EXPECT_EQ(model_->options().dontShowOnStartup, c.after.dontShowOnStartup);
    EXPECT_EQ(model_->options().onlyMainProgram, c.after.onlyMainProgram);
  }
}

TEST_F(UpdatesModelTest, AnInstallerStartsOnlyAfterEveryQuestionInItsOrderWasAnsweredYes) {
  struct Case {
    const char* name;
    std::string ownDigest;     // of the program's own installer on disk; "temp": none
    std::string ownInstaller;  // its contents
    bool toolDownloading;      // the other row downloads meanwhile
    std::size_t pressed;       // 0: the program's own row, 1: the tool's
    std::deque<bool> answers;
    std::vector<std::string> boxes;
    std::vector<bool> started;
    RowState after;
  };
  const std::string damaged = "\"Kelvra_Otpix.AppImage\" MD5 Checksum failed!";
  // ownDigest "temp" turns the first Yes into a second question, kNoDigestQuestion.
  // DamagedSinceItsDownload keeps kGoodInstaller as digest while kOtherInstaller is on disk, so
  // the check fails after the Yes and the row falls back to kDownload.
  const Case cases[] = {
      {"OwnUpdate",
       kGoodInstaller,
       kGoodInstaller,
       false,
       0,
       {true},
       {kOwnQuestion},
       {true},
       RowState::kCompleted},
      {"OwnUpdateDeclined",
       kGoodInstaller,
       kGoodInstaller,
       false,
       0,
       {false},
       {kOwnQuestion},
       {},
       RowState::kInstall},
      {"OwnUpdateWhileAnotherDownloads",
       kGoodInstaller,
       kGoodInstaller,
       true,
       0,
       {true},
       {kStillDownloadingText},
       {},
       RowState::kInstall},
      {"NoDigestAsksAgain",
       "temp",
       kGoodInstaller,
       false,
       0,
       {true, true},
       {kOwnQuestion, kNoDigestQuestion},
       {true},
       RowState::kCompleted},
      {"NoDigestDeclined",
       "temp",
       kGoodInstaller,
       false,
       0,
       {true, false},
       {kOwnQuestion, kNoDigestQuestion},
       {},
       RowState::kInstall},
      {"DamagedSinceItsDownload",
       kGoodInstaller,
       kOtherInstaller,
       false,
       0,
       {true},
       {kOwnQuestion, damaged},
       {},
       RowState::kDownload},
      {"AnotherProgram",
       kGoodInstaller,
       kGoodInstaller,
       false,
       1,
       {true},
       {kToolQuestion},
       {false},
       RowState::kCompleted},
      {"AnotherProgramCancelled",
       kGoodInstaller,
       kGoodInstaller,
       false,
       1,
       {false},
       {kToolQuestion},
       {},
       RowState::kInstall},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    const std::string digest = c.ownDigest == "temp" ? "" : c.ownDigest;
    Offer({Record(kOwnRegName, kOwnAppName, c.ownInstaller, digest),
           Record("Kelvra_Reflash", "Kelvra Reflash", c.toolDownloading ? "" : kGoodInstaller)});
    if (c.toolDownloading) {
      // Row 1 starts downloading here, so the later press of row 0 gets only
      // kStillDownloadingText.
      ASSERT_TRUE(model_->Press(1, ui_));
    }
    ui_.answers = c.answers;
    // A row ready to install starts no download, so Press returns null whatever the answers.
    EXPECT_FALSE(model_->Press(c.pressed, ui_));
    EXPECT_THAT(ui_.boxes, ElementsAreArray(c.boxes));
    EXPECT_THAT(ui_.installersStarted, ElementsAreArray(c.started));
    // The starter and the UI must agree, so every reported start is an installer the starter
    // actually launched.
    EXPECT_EQ(starter_.started.size(), c.started.size());
    EXPECT_EQ(model_->rows()[c.pressed].state(), c.after);
  }
}

TEST_F(UpdatesModelTest, AnInstallerThatDoesNotStartIsSaidAndItsRowStaysReady) {
  Offer({Record("Kelvra_Reflash", "Kelvra Reflash", kGoodInstaller)});
  // The starter fails after the Yes: kOpenErrorText follows the question and the row stays ready
  // to install.
  starter_.works = false;
  ui_.answers = {true};
  EXPECT_FALSE(model_->Press(0, ui_));
  EXPECT_THAT(ui_.boxes, ElementsAre(kToolQuestion, kOpenErrorText));
  EXPECT_THAT(ui_.installersStarted, IsEmpty());
  EXPECT_EQ(model_->rows()[0].state(), RowState::kInstall);
}

TEST_F(UpdatesModelTest, AManualCheckWhileARowDownloadsOrFailedOnlyShowsTheWindow) {
  Offer({Record(kOwnRegName, kOwnAppName)});
  const std::shared_ptr<RowDownload> download = model_->Press(0, ui_);
  ASSERT_TRUE(download);
  // A refused manual check only brings the window forward, counting one ShowWindow.
  EXPECT_FALSE(model_->BeginCheck(true, ui_));
  EXPECT_EQ(ui_.windowShown, 1);

  // The download finds no installer in the archive: the row fails, the window shows its box.
  model_->DownloadEnded(*download, download->Run({}), ui_);
  // The failed download raises the window once more, and kLocateErrorText is its only box.
  EXPECT_EQ(ui_.windowShown, 2);
  EXPECT_THAT(ui_.boxes, ElementsAre(kLocateErrorText));
  EXPECT_TRUE(model_->rows()[0].error());
  EXPECT_FALSE(model_->BeginCheck(true, ui_));
  EXPECT_EQ(ui_.windowShown, 3);
  // An automatic check is not held back by the failed row.
  EXPECT_TRUE(model_->BeginCheck(false, ui_));
}

TEST_F(UpdatesModelTest, ACheckEndsWithTheBoxOfWhatItFound) {
  struct Case {
    const char* name;
    bool manual;
    bool read;
    bool offersSomething;
    std::vector<std::string> boxes;
    int windowShown;
  };
  // A manual check always shows the window, adding kLatestVersionsText when nothing is new and
  // kCheckFailedText when the file was unreadable; an automatic check stays silent unless it
  // offers something.
  const Case cases[] = {
      {"ManualFindsNothingNew", true, true, false, {kLatestVersionsText}, 1},
      {"ManualCannotRead", true, false, false, {kCheckFailedText}, 1},
      {"ManualOffers", true, true, true, {}, 1},
      {"AutomaticFindsNothing", false, false, false, {}, 0},
      {"AutomaticOffersTheProgram", false, true, true, {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    const std::shared_ptr<CheckRun> check = model_->BeginCheck(c.manual, ui_);
    ASSERT_TRUE(check);
    VersionFileContents contents;
    contents.read = c.read;
    if (c.offersSomething) contents.records = {Record(kOwnRegName, kOwnAppName)};
    model_->CheckEnded(*check, std::move(contents), ui_);
    EXPECT_THAT(ui_.boxes, ElementsAreArray(c.boxes));
    EXPECT_EQ(ui_.windowShown, c.windowShown);
  }
}

TEST_F(UpdatesModelTest, TheMenuDescribesARowAndOpensOnlyAnInstallersFolder) {
  UpdateRecord undescribed = Record("Kelvra_Reflash", "Kelvra Reflash");
  // Without description text the menu falls back to "No description available".
  undescribed.Exstra1.clear();
  Offer({Record(kOwnRegName, kOwnAppName, kGoodInstaller), undescribed});
  EXPECT_EQ(model_->Description(0), "First line\nSecond line");
  EXPECT_EQ(model_->Description(1), "No description available");
  EXPECT_TRUE(model_->FileLocationEnabled(0));
  // The folder offered is the row's own folder under updates_; only row 0 has an installer on
  // disk, so only it is enabled.
  EXPECT_EQ(model_->FileLocation(0), updates_ / kOwnRegName);
  EXPECT_FALSE(model_->FileLocationEnabled(1));
}

TEST_F(UpdatesModelTest, ClosingWhileDownloadingCancelsOnlyWhenTheUserAgrees) {
  Offer({Record(kOwnRegName, kOwnAppName)});
  // With no download running, closing is allowed and nothing is asked.
  EXPECT_TRUE(model_->MayClose(ui_));
  EXPECT_THAT(ui_.boxes, IsEmpty());

  ASSERT_TRUE(model_->Press(0, ui_));
  ui_.answers = {false};
  // Declining keeps the window open, brings it forward once and leaves the download running.
  EXPECT_FALSE(model_->MayClose(ui_));
  EXPECT_THAT(ui_.boxes, ElementsAre(kCloseWhileDownloadingQuestion));
  EXPECT_EQ(ui_.windowShown, 1);
  EXPECT_EQ(model_->rows()[0].state(), RowState::kDownloading);

  ui_.answers = {true};
  // Agreeing allows the close and cancels the download, so the row offers kDownload again.
  EXPECT_TRUE(model_->MayClose(ui_));
  EXPECT_EQ(model_->rows()[0].state(), RowState::kDownload);
}

}  // namespace
}  // namespace otpix::webupdate
