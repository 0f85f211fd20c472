// The updates window under Qt Test (offscreen): rows, colours, buttons, Download All, Cancel and
// the confirmations, against an HTTPS server on this machine. Downloads run when the test says.
#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <memory>

#include "ScriptedDialogs.h"
#include "app/UpdatesController.h"
#include "app/UpdatesWindow.h"
#include "base/ManualClock.h"
#include "platform/updates/CurlHttpClient.h"
#include "platform/updates/FileMd5.h"
#include "platform/updates/UpdateFileSystem.h"
#include "platform/updates/ZipArchiveReader.h"
#include "tests/webupdate/HttpsTestServer.h"
#include "tests/webupdate/TestZip.h"
#include "webupdate/Check.h"
#include "webupdate/Install.h"
#include "webupdate/UpdatesModel.h"

namespace otpix::app {
namespace {

using webupdate::fakes::HttpsTestServer;
using webupdate::fakes::Md5Of;
using webupdate::fakes::ZipBytes;

// The content of the own installer inside the served zip. Open passes its MD5 as the offered
// digest when a test wants the download to pass its check, and any other digest to make it fail.
const std::string kOwnInstaller = "the AppImage of Otpix 1.0.0.2";

// Stands in for starting an installer. It records each path it is asked to start and always
// reports success, so tests check started to see whether an install went ahead.
class RecordingStarter final : public webupdate::InstallerStarter {
 public:
  base::Status Start(const std::filesystem::path& installer) override {
    started.push_back(installer);
    return {};
  }
  std::vector<std::filesystem::path> started;
};

// The tests read a row's state from this colour: white while offering a download, green when ready
// to install, grey when completed, and red after a failed checksum.
QColor Background(const QFrame& panel) {
  return panel.palette().color(QPalette::Window);
}

// A click on the tick box's square, where a person ticks it.
void Tick(QCheckBox& box) {
  QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(6, box.height() / 2));
}

}  // namespace

class UpdatesWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // Each test gets a new temporary root, an HTTPS server on it, and a manager whose Updates folder
  // sits under the same root. Leftover queued work and recorded starts are dropped. The model and
  // window are created only by Open.
  void init() {
    folder_ = std::make_unique<QTemporaryDir>();
    const std::filesystem::path root = folder_->path().toStdString();
    server_ = std::make_unique<HttpsTestServer>(root);
    manager_ =
        std::make_unique<webupdate::UpdateManager>(webupdate::UpdatesFolder(root / "Updates"));
    dialogs_ = std::make_unique<testing::ScriptedDialogs>();
    deferred_.clear();
    starter_.started.clear();
  }

  // The window goes first. Queued downloads then run with no window left to report to, but before
  // the model they were started through is released.
  void cleanup() {
    window_.reset();
    RunDeferred();
    model_.reset();
  }

  // Row 0 is the program's own update and row 1 the tool. The tool's name arrives with markup from
  // the server, and plain-text format keeps the tags visible instead of rendering them.
  void rowsShowTheirStateAndServerTextsAsPlainText() {
    Open(Md5Of(kOwnInstaller));
    QCOMPARE(window_->windowTitle(), QString("Kelvra Web Updates"));
    QCOMPARE(window_->RowLabel(0).text(), QString("Kelvra Otpix V1.0.0.2"));
    QCOMPARE(window_->RowLabel(1).text(), QString("<b>Kelvra Reflash</b> V2.1.0.0"));
    QCOMPARE(window_->RowLabel(1).textFormat(), Qt::PlainText);
    for (std::size_t row : {0u, 1u}) {
      QCOMPARE(window_->RowButton(row).text(), QString("Download"));
      QCOMPARE(Background(window_->RowPanel(row)), QColor(0xFF, 0xFF, 0xFF));
      QCOMPARE(window_->RowProgress(row).value(), 0);
    }
    QVERIFY(window_->DownloadAllButton().isEnabled());
  }

  // While the download is only queued, the row already offers Cancel and Download All is disabled.
  // The tool's entry carries no digest, so Install asks two boxes: the Ok notice to close the
  // tool, then the no-digest question. Both are answered by the scripted Ok and Yes.
  void aDownloadedInstallerIsStartedAfterTheConfirmation() {
    Open(Md5Of(kOwnInstaller));
    QTest::mouseClick(&window_->RowButton(1), Qt::LeftButton);
    QCOMPARE(window_->RowButton(1).text(), QString("Cancel"));
    QVERIFY(!window_->DownloadAllButton().isEnabled());
    RunDeferred();
    QCOMPARE(window_->RowButton(1).text(), QString("Install"));
    QCOMPARE(Background(window_->RowPanel(1)), QColor(0xC4, 0xFF, 0xC4));
    QCOMPARE(window_->RowProgress(1).value(), 100);

    QSignalSpy started(window_.get(), &UpdatesWindow::InstallStarted);
    dialogs_->answers = {editor::BoxAnswer::Ok, editor::BoxAnswer::Yes};
    QTest::mouseClick(&window_->RowButton(1), Qt::LeftButton);
    const std::vector<std::string> boxes{
        "Please make sure the <b>Kelvra Reflash</b> is not running before you continue.\n\n"
        "Click 'Ok' to continue.",
        webupdate::kNoDigestQuestion};
    QCOMPARE(dialogs_->boxes, boxes);
    QCOMPARE(starter_.started.size(), std::size_t{1});
    QCOMPARE(window_->RowButton(1).text(), QString("Completed"));
    QCOMPARE(Background(window_->RowPanel(1)), QColor(0xE2, 0xE2, 0xE2));
    QVERIFY(!window_->RowButton(1).isEnabled());
    QVERIFY(!window_->RowMoreButton(1).isEnabled());
    QCOMPARE(started.count(), 1);
    QCOMPARE(started.front().front().toBool(), false);
  }

  // The second click lands before the queued job has run, so it cancels. The row resets at once.
  // Running the stale job afterwards changes nothing and shows no box.
  void cancelReturnsTheRowToDownloadAtOnce() {
    Open(Md5Of(kOwnInstaller));
    QTest::mouseClick(&window_->RowButton(0), Qt::LeftButton);
    QTest::mouseClick(&window_->RowButton(0), Qt::LeftButton);
    QCOMPARE(window_->RowButton(0).text(), QString("Download"));
    QCOMPARE(Background(window_->RowPanel(0)), QColor(0xFF, 0xFF, 0xFF));
    RunDeferred();
    QCOMPARE(window_->RowButton(0).text(), QString("Download"));
    QVERIFY(dialogs_->boxes.empty());
  }

  // Row 0 already offers Install, so Download All only queues row 1.
  void downloadAllStartsTheRowsThatOfferDownload() {
    Open(Md5Of(kOwnInstaller));
    QTest::mouseClick(&window_->RowButton(0), Qt::LeftButton);
    RunDeferred();
    QTest::mouseClick(&window_->DownloadAllButton(), Qt::LeftButton);
    QCOMPARE(window_->RowButton(0).text(), QString("Install"));
    QCOMPARE(window_->RowButton(1).text(), QString("Cancel"));
    RunDeferred();
    QCOMPARE(window_->RowButton(1).text(), QString("Install"));
  }

  // Installing the own update is refused while row 1 still downloads, with only the wait message
  // shown. Once row 1 has finished, the same press asks the close-and-install question instead.
  void theOwnUpdateWaitsWhileAnotherRowDownloads() {
    Open(Md5Of(kOwnInstaller));
    QTest::mouseClick(&window_->RowButton(0), Qt::LeftButton);
    RunDeferred();
    QTest::mouseClick(&window_->RowButton(1), Qt::LeftButton);
    QTest::mouseClick(&window_->RowButton(0), Qt::LeftButton);
    QCOMPARE(dialogs_->boxes,
             std::vector<std::string>{"Some items are still busy downloading, please wait before "
                                      "updating this applcation."});
    RunDeferred();
    QTest::mouseClick(&window_->RowButton(0), Qt::LeftButton);  // answered No
    QCOMPARE(dialogs_->boxes.back(),
             std::string("Update\n\nThis process will close to install the update.\n\n"
                         "Do you want to install the update now?"));
    QVERIFY(starter_.started.empty());
    QCOMPARE(window_->RowButton(0).text(), QString("Install"));
  }

  // The offered digest differs from the served file's MD5, so the finished download is rejected.
  // The row goes back to Download and turns red, and one box names the file.
  void aBadDigestTurnsTheRowRed() {
    Open(Md5Of("another installer"));
    QTest::mouseClick(&window_->RowButton(0), Qt::LeftButton);
    RunDeferred();
    QCOMPARE(window_->RowButton(0).text(), QString("Download"));
    QCOMPARE(Background(window_->RowPanel(0)), QColor(0xFF, 0x7D, 0x7D));
    QCOMPARE(dialogs_->boxes,
             std::vector<std::string>{"\"Kelvra_Otpix-1.0.0.2.AppImage\" MD5 Checksum failed!"});
    // The bar shows the failure, not a finished download.
    QCOMPARE(window_->RowProgress(0).value(), 100);
    QCOMPARE(window_->RowProgress(0).palette().color(QPalette::Highlight),
             QColor(0xD8, 0x1E, 0x1E));
    // A new Download press clears the red bar colour at once. The RunDeferred that follows
    // completes that download so no job is left over for cleanup.
    QTest::mouseClick(&window_->RowButton(0), Qt::LeftButton);
    QVERIFY(window_->RowProgress(0).palette().color(QPalette::Highlight) !=
            QColor(0xD8, 0x1E, 0x1E));
    RunDeferred();
  }

  // The installer passed its check when downloaded. It is overwritten afterwards, and the press on
  // Install checks the digest again before starting anything.
  void aDamagedInstallerIsOfferedForDownloadAgain() {
    Open(Md5Of(kOwnInstaller));
    QTest::mouseClick(&window_->RowButton(0), Qt::LeftButton);
    RunDeferred();
    QCOMPARE(window_->RowButton(0).text(), QString("Install"));
    const std::filesystem::path installer = manager_->rows()[0].link();
    std::ofstream(installer, std::ios::trunc) << "damaged since";

    dialogs_->answers = {editor::BoxAnswer::Yes};
    QTest::mouseClick(&window_->RowButton(0), Qt::LeftButton);
    QCOMPARE(dialogs_->boxes.back(),
             std::string("\"Kelvra_Otpix-1.0.0.2.AppImage\" MD5 Checksum failed!"));
    QVERIFY(starter_.started.empty());
    QCOMPARE(window_->RowButton(0).text(), QString("Download"));
    QCOMPARE(Background(window_->RowPanel(0)), QColor(0xFF, 0x7D, 0x7D));

    QTest::mouseClick(&window_->RowButton(0), Qt::LeftButton);
    RunDeferred();
    QCOMPARE(window_->RowButton(0).text(), QString("Install"));
    // The second download rewrote the same path with the served content.
    QCOMPARE(md5_.FileDigest(installer), std::optional(Md5Of(kOwnInstaller)));
  }

  // The tool's download is still queued when a new check leaves only one row, so when it ends it
  // must not update row 0 or show a box. Its files are still stored in the updates folder under
  // the tool's name.
  void aDownloadEndingAfterANewCheckWithFewerRowsTouchesNoRow() {
    Open(Md5Of(kOwnInstaller));
    QTest::mouseClick(&window_->RowButton(1), Qt::LeftButton);
    // A new check offers only the program's own update while the tool's download still runs.
    Check("VSTART1~7~Kelvra_Otpix~Kelvra Otpix~V1.0.0.2~" + server_->Url("/otpix.zip") + "~~~VEND");
    QCOMPARE(manager_->rows().size(), std::size_t{1});
    window_->Mirror();
    RunDeferred();
    QCOMPARE(window_->RowButton(0).text(), QString("Download"));
    QVERIFY(dialogs_->boxes.empty());
    std::vector<std::string> messages;
    QCOMPARE(manager_->folder().Load(files_, messages).count("Kelvra_Reflash"), std::size_t{1});
  }

  // whileOpen runs while the first box, the Ok notice, is open. The new check removes the tool's
  // row there, so after Ok no second question is asked and nothing is started.
  void aCheckEndingWhileTheInstallQuestionIsOpenVoidsThePress() {
    Open(Md5Of(kOwnInstaller));
    QTest::mouseClick(&window_->RowButton(1), Qt::LeftButton);
    RunDeferred();
    QCOMPARE(window_->RowButton(1).text(), QString("Install"));
    dialogs_->answers = {editor::BoxAnswer::Ok, editor::BoxAnswer::Yes};
    dialogs_->whileOpen = [this] {
      Check("VSTART1~7~Kelvra_Otpix~Kelvra Otpix~V1.0.0.2~" + server_->Url("/otpix.zip") +
            "~~~VEND");
      window_->Mirror();
    };
    QTest::mouseClick(&window_->RowButton(1), Qt::LeftButton);
    // Lets any reaction the window posted to the event loop run before the asserts.
    QCoreApplication::processEvents();
    QVERIFY(starter_.started.empty());
    QCOMPARE(dialogs_->boxes.size(), std::size_t{1});
    QCOMPARE(window_->RowButton(0).text(), QString("Download"));
  }

  // Drives the real controller, which the environment variables point at the test server and its
  // certificate authority. Its check runs asynchronously, so the test waits up to 30 seconds on
  // AvailableChanged.
  void theControllerShowsWhatAManualCheckOffers() {
    const std::filesystem::path root = folder_->path().toStdString();
    qputenv("OTPIX_UPDATE_BASE", QByteArray::fromStdString(server_->Base()));
    qputenv("OTPIX_UPDATE_CA", QByteArray::fromStdString(server_->AuthorityFile().string()));
    // A download of an earlier run that was killed left its work folder behind.
    const std::filesystem::path left =
        root / "data" / "Kelvra" / "Otpix" / "Updates" / "Kelvra_Otpix" / ".download-a1B2c3";
    std::filesystem::create_directories(left);
    UpdatesController controller(root / "data", base::IniFile(), *dialogs_);
    QSignalSpy available(&controller, &UpdatesController::AvailableChanged);

    server_->Serve(webupdate::kVersionFilePath,
                   {.body = "VSTART1~7~Kelvra_Otpix~Kelvra Otpix~V9.0.0.0~" +
                            server_->Url("/otpix.zip") + "~~~VEND"});
    controller.CheckForUpdates(true);
    QVERIFY(available.wait(30000));
    QCOMPARE(available.last().front().toBool(), true);
    QVERIFY(controller.Window().isVisible());
    QCOMPARE(controller.Window().RowLabel(0).text(), QString("Kelvra Otpix V9.0.0.0"));
    // The check removed the leftover work folder.
    QVERIFY(!std::filesystem::exists(left));

    server_->Serve(webupdate::kVersionFilePath,
                   {.body = "VSTART1~7~Kelvra_Otpix~Kelvra Otpix~V1.0.0.0~~~~VEND"});
    controller.CheckForUpdates(true);
    QVERIFY(available.wait(30000));
    QCOMPARE(available.last().front().toBool(), false);
    QCOMPARE(dialogs_->boxes, std::vector<std::string>{webupdate::kLatestVersionsText});
    qunsetenv("OTPIX_UPDATE_BASE");
    qunsetenv("OTPIX_UPDATE_CA");
  }

  // The options start as only-main ticked. Ticking do-not-show clears only-main, and ticking
  // only-main clears do-not-show again. The model follows the window.
  void theTwoOptionsExcludeEachOther() {
    // No download happens in this test, so an empty own digest is never checked.
    Open("");
    model_->SetOptions({.dontShowOnStartup = false, .onlyMainProgram = true});
    window_->Mirror();
    Tick(window_->DontShowCheck());
    QVERIFY(!window_->OnlyMainCheck().isChecked());
    Tick(window_->OnlyMainCheck());
    QVERIFY(!window_->DontShowCheck().isChecked());
    QCOMPARE(model_->options().onlyMainProgram, true);
    QCOMPARE(window_->OnlyMainCheck().text(),
             QString("Only show if an update is available for the Otpix."));
  }

 private:
  // A check against the server offering the program's own update (with this digest) and a new
  // tool firmware without digest; then the window shows its rows.
  void Open(const std::string& ownDigest) {
    const std::string own = ZipBytes({{"Otpix/Kelvra_Otpix-1.0.0.2.AppImage", kOwnInstaller}});
    const std::string tool = ZipBytes({{"kelvra-reflash_2.1_amd64.deb", "the package"}});
    server_->Serve("/otpix.zip", {.body = own});
    server_->Serve("/reflash.zip", {.body = tool});
    // Two entries: the own update carries ownDigest, while the tool's digest field is empty, which
    // leads to the no-digest question at install.
    Check("VSTART2~7~Kelvra_Otpix~Kelvra Otpix~V1.0.0.2~" + server_->Url("/otpix.zip") + "~~" +
          ownDigest + "~~Kelvra_Reflash~<b>Kelvra Reflash</b>~V2.1.0.0~" +
          server_->Url("/reflash.zip") + "~~temp~VEND");
    // Both rows must exist before the model and window are built on the manager.
    QCOMPARE(manager_->rows().size(), std::size_t{2});
    // The model gets a factory that makes a new curl client for each download, trusting the test
    // server's authority. It also gets the real zip reader, MD5, file system and the recording
    // starter.
    model_ = std::make_unique<webupdate::UpdatesModel>(
        *manager_, webupdate::UpdateTools{[this] {
                                            return std::make_unique<platform::CurlHttpClient>(
                                                clock_, server_->AuthorityFile());
                                          },
                                          archive_, md5_, files_, starter_});
    // The window's scheduler only queues the work into deferred_, so no download runs until the
    // test calls RunDeferred.
    window_ = std::make_unique<UpdatesWindow>(
        *model_, *dialogs_,
        [this](std::function<void()> work) { deferred_.push_back(std::move(work)); });
    window_->show();
  }

  // A manual check against the server serving this version file, on a computer with an older
  // tool firmware program installed.
  void Check(const std::string& versionFile) {
    server_->Serve(webupdate::kVersionFilePath, {.body = versionFile});
    webupdate::MachineState machine;
    machine.installedVersion = [](std::string_view name) -> std::optional<std::string> {
      if (name == "Kelvra_Reflash") return "V2.0.0.0";
      return std::nullopt;
    };
    machine.ownVersion = "V1.0.0.1";
    // BeginCheck(true) marks a manual check. FinishCheck receives the result of a blocking
    // RunCheck against the local server, so the rows are replaced before Check returns.
    const auto check = manager_->BeginCheck(true);
    platform::CurlHttpClient http(clock_, server_->AuthorityFile());
    manager_->FinishCheck(
        *check, webupdate::RunCheck(http, webupdate::VersionFileAddress(server_->Base()), machine),
        {});
  }

  // Runs the downloads started so far and hands their ends to the window.
  void RunDeferred() {
    std::vector<std::function<void()>> work;
    // Swapping first means jobs that queue more work during the loop add to a fresh deferred_.
    // That work waits for the next call instead of growing the vector being iterated.
    work.swap(deferred_);
    for (auto& job : work) job();
    QCoreApplication::processEvents();
  }

  std::unique_ptr<QTemporaryDir> folder_;
  std::unique_ptr<HttpsTestServer> server_;
  base::ManualClock clock_;
  platform::UpdateFileSystem files_;
  platform::ZipArchiveReader archive_;
  platform::FileMd5 md5_;
  RecordingStarter starter_;
  // Members are destroyed in reverse order. The window and model go before the manager, dialogs
  // and tools they hold references to.
  std::unique_ptr<webupdate::UpdateManager> manager_;
  std::unique_ptr<testing::ScriptedDialogs> dialogs_;
  std::vector<std::function<void()>> deferred_;
  std::unique_ptr<webupdate::UpdatesModel> model_;
  std::unique_ptr<UpdatesWindow> window_;
};

}  // namespace otpix::app

// QTEST_MAIN creates the application and runs every private slot as a test, calling init before
// and cleanup after each one.
QTEST_MAIN(otpix::app::UpdatesWindowTest)
#include "UpdatesWindowTest.moc"
