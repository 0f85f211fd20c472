/*
 * Runs whole check, download and verify rounds against a local HTTPS test server that serves a
 * version file and zip archives under paths the tests choose. CheckNow begins a manual check on
 * manager_, reads the served file through RunCheck with a CurlHttpClient that trusts the server's
 * authority file, and hands the contents to FinishCheck, which fills manager_.rows(). DownloadRow
 * then presses a row, runs a DownloadJob into the manager's folder and reports the result through
 * DownloadFinished. Verify checks the file a row points to against the digest the manager keeps
 * for it. Deadlines follow a ManualClock shared with the client, so stall and rate tests advance
 * it instead of waiting.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "UpdateFakes.h"
#include "base/ManualClock.h"
#include "base/Text.h"
#include "platform/updates/CurlHttpClient.h"
#include "platform/updates/FileMd5.h"
#include "platform/updates/UpdateFileSystem.h"
#include "platform/updates/ZipArchiveReader.h"
#include "tests/webupdate/HttpsTestServer.h"
#include "tests/webupdate/TestZip.h"
#include "webupdate/Check.h"
#include "webupdate/Install.h"
#include "webupdate/UpdateManager.h"

// Checks, downloads and installs against an HTTPS server on this machine, through the real
// network, archive, digest and file adapters; only the installer start is a stand-in.
namespace otpix::webupdate {
namespace {

using namespace fakes;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

constexpr const char* kInstallerName = "Kelvra_Otpix-1.0.0.2.AppImage";
const std::string kInstaller = "the AppImage of Otpix 1.0.0.2";

// One record of a served version file; digest "temp" or "" is passed through as written.
struct Offer {
  std::string regName;
  std::string appName;
  std::string version;
  std::string link;
  std::string digest;
};

// With one offer the text is "VSTART1~7~reg~app~ver~link~New in this
// version:#10faster~digest~VEND" inside html: seven fields a record, the seventh left empty.
std::string VersionFile(const std::vector<Offer>& offers) {
  std::string text = "<html><body>VSTART" + std::to_string(offers.size()) + "~7";
  for (const Offer& offer : offers) {
    text += "~" + offer.regName + "~" + offer.appName + "~" + offer.version + "~" + offer.link +
            "~New in this version:#10faster~" + offer.digest + "~";
  }
  return text + "VEND</body></html>";
}

class UpdatesOverHttpsTest : public ::testing::Test {
 public:
  // root_ and updates_ are declared before server_, so they are set before the server is built on
  // root_, where it keeps test-authority.pem.
  UpdatesOverHttpsTest()
      : root_(FreshFolder("https")), updates_(root_ / "Updates"), server_(root_) {}

  std::unique_ptr<platform::CurlHttpClient> Client() {
    // The client takes its time from clock_, so deadlines only pass when a test advances it.
    return std::make_unique<platform::CurlHttpClient>(clock_, server_.AuthorityFile());
  }

  VersionFileContents Check(HttpClient& http) {
    MachineState machine;
    machine.installedVersion = [](std::string_view regName) -> std::optional<std::string> {
      if (regName == "Kelvra_Reflash") return "V2.0.0.0 release";
      return std::nullopt;
    };
    machine.ownVersion = "V1.0.0.1";
    std::vector<std::string> messages;
    // Installers remembered in updates.ini under updates_ join the check, so earlier downloads
    // come back as rows ready to install.
    machine.downloaded = UpdatesFolder(updates_).Load(files_, messages);
    return RunCheck(http, VersionFileAddress(server_.Base() + "/"), machine);
  }

  // A manual check against the served version file; what the manager then says.
  AfterCheck CheckNow() {
    // On the manager built for this test a manual check is expected to begin and finish, so both
    // optionals are used directly.
    const std::optional<std::uint64_t> check = manager_.BeginCheck(true);
    const auto http = Client();
    const std::optional<AfterCheck> after = manager_.FinishCheck(*check, Check(*http), {});
    return *after;
  }

  // The program's own update with its installer's digest, and the archive that holds it.
  void OfferOwnUpdate(const std::string& digest, TestReply archive) {
    server_.Serve(kVersionFilePath,
                  {.body = VersionFile({{"Kelvra_Otpix", "Kelvra Otpix", "V1.0.0.2",
                                         server_.Url("/otpix.zip"), digest}})});
    server_.Serve("/otpix.zip", std::move(archive));
    CheckNow();
    ASSERT_EQ(manager_.rows().size(), 1u);
  }

  DownloadResult DownloadRow(std::size_t index, HttpClient& http, DownloadLimits limits = {}) {
    UpdateRow& row = manager_.rows()[index];
    // A row that offers a download must answer its press with kStartDownload before the job runs.
    EXPECT_EQ(row.Press(), RowCommand::kStartDownload);
    DownloadJob job({http, archive_, md5_, files_}, manager_.folder(), limits);
    const DownloadRequest request = manager_.RequestFor(row);
    const DownloadResult result = job.Run(request, {});
    // shown_ keeps the text the manager gives for the finished download, empty for plain failures,
    // and the row's state follows the result.
    shown_ = manager_.DownloadFinished(request, row.downloadNumber(), result, files_);
    return result;
  }

  std::optional<VerifiedInstaller> Verify(const UpdateRow& row) {
    base::Result<VerifiedInstaller> verified = VerifyInstaller(
        md5_, files_, manager_.folder(), row.link(), manager_.InstallDigestFor(row));
    // Kept even on success, so a failed ASSERT can print why verification refused.
    error_ = verified.Reason();
    if (!verified) return std::nullopt;
    return std::move(verified).Value();
  }

  std::filesystem::path root_;
  std::filesystem::path updates_;
  HttpsTestServer server_;
  base::ManualClock clock_;
  platform::UpdateFileSystem files_;
  platform::ZipArchiveReader archive_;
  platform::FileMd5 md5_;
  FakeStarter starter_;
  // Built after updates_, which is declared earlier.
  UpdateManager manager_{UpdatesFolder(updates_)};
  std::string shown_;
  std::string error_;
};

TEST_F(UpdatesOverHttpsTest, ChecksOfferWhatIsNewerAndLeaveOutWhatTheServerMustNotSay) {
  struct Case {
    const char* name;
    std::string body;
    std::vector<std::string> labels;
    CheckMessage message;
    const char* note;
  };
  const std::string link = "https://downloads.example.test/setup.zip";
  // HugeCounts gives 2000000000 as both record count and field count and still yields the own
  // record. BadRegName and HttpLink leave out the offending record with one message each;
  // HttpLink's own record is not newer, so nothing is listed. RichText shows the app name reaching
  // the label unchanged.
  const Case cases[] = {
      {"UpToDate",
       VersionFile({{"Kelvra_Otpix", "Kelvra Otpix", "V1.0.0.1", link, ""}}),
       {},
       CheckMessage::kLatestVersions,
       ""},
      {"ProgramAndToolFirmwareUpdates",
       VersionFile({{"Kelvra_Reflash", "Kelvra Reflash", "V2.1.0.0", link, ""},
                    {"Kelvra_Other", "Not installed here", "V9.0.0.0", link, ""},
                    {"Kelvra_Otpix", "Kelvra Otpix", "V1.0.0.2", link, ""}}),
       {"Kelvra Otpix V1.0.0.2", "Kelvra Reflash V2.1.0.0"},
       CheckMessage::kNone,
       ""},
      {"HugeCounts",
       "VSTART2000000000~2000000000~Kelvra_Otpix~Kelvra Otpix~V1.0.0.2~" + link + "~~~VEND",
       {"Kelvra Otpix V1.0.0.2"},
       CheckMessage::kNone,
       ""},
      {"BadRegName",
       VersionFile({{"Kelvra_Otpix", "Kelvra Otpix", "V1.0.0.2", link, ""},
                    {"../Kelvra_Reflash", "Kelvra Reflash", "V2.1.0.0", link, ""}}),
       {"Kelvra Otpix V1.0.0.2"},
       CheckMessage::kNone,
       "not a plain name"},
      {"RichText",
       VersionFile({{"Kelvra_Otpix", "<b>Kelvra</b> <img src=x> Otpix", "V1.0.0.2", link, ""}}),
       {"<b>Kelvra</b> <img src=x> Otpix V1.0.0.2"},
       CheckMessage::kNone,
       ""},
      {"HttpLink",
       VersionFile({{"Kelvra_Otpix", "Kelvra Otpix", "V1.0.0.1", link, ""},
                    {"Kelvra_Reflash", "Kelvra Reflash", "V2.1.0.0",
                     "http://downloads.example.test/setup.zip", ""}}),
       {},
       CheckMessage::kLatestVersions,
       "not https:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server_.Serve(kVersionFilePath, {.body = c.body});
    const AfterCheck after = CheckNow();
    std::vector<std::string> labels;
    for (const UpdateRow& row : manager_.rows()) labels.push_back(row.Label());
    EXPECT_EQ(labels, c.labels);
    EXPECT_EQ(after.message, c.message);
    // Every case is a manual check, which always shows the window.
    EXPECT_TRUE(after.showWindow);
    // An empty note leaves the messages unchecked.
    if (*c.note != '\0') {
      EXPECT_THAT(manager_.messages(), ElementsAre(HasSubstr(c.note)));
    }
  }
}

TEST_F(UpdatesOverHttpsTest, AStalledCheckEndsAtItsDeadlineWithTheFallback) {
  server_.Serve(kVersionFilePath, {.body = "VSTART", .ending = TestReply::Ending::kStall});
  // An automatic check, begun before the manual one below.
  const std::optional<std::uint64_t> check = manager_.BeginCheck(false);
  VersionFileContents contents;
  const auto http = Client();
  // Check blocks on the stalled reply, so it runs on its own thread; WaitForRequest holds the
  // clock until the request has arrived.
  std::thread checking([&] { contents = Check(*http); });
  server_.WaitForRequest(kVersionFilePath);
  // Advancing by exactly the inactivity limit is enough to end the transfer.
  clock_.Advance(kVersionFileLimits.inactivity);
  checking.join();
  EXPECT_FALSE(contents.read);
  EXPECT_THAT(contents.messages, ElementsAre(HasSubstr("No data arrived for 20 s")));
  // The stalled automatic check held nothing up: a manual one ran meanwhile.
  EXPECT_TRUE(manager_.BeginCheck(true));
  // The automatic check's contents arrive after a manual check has begun, and FinishCheck gives
  // nothing for them.
  EXPECT_FALSE(manager_.FinishCheck(*check, contents, {}));
}

TEST_F(UpdatesOverHttpsTest, AServerWithoutATrustedCertificateIsNotAsked) {
  server_.Serve(kVersionFilePath, {.body = VersionFile({})});
  // Without the test authority file only the system's trusted certificates count, so the server's
  // certificate is refused before anything is read.
  platform::CurlHttpClient systemTrustOnly(clock_);
  const VersionFileContents contents = Check(systemTrustOnly);
  EXPECT_FALSE(contents.read);
  EXPECT_THAT(contents.messages, ElementsAre(HasSubstr("certificate")));
}

TEST_F(UpdatesOverHttpsTest, ProgramUpdateIsDownloadedVerifiedRememberedAndStarted) {
  // The installer sits in a folder next to a readme; the download keeps only the installer,
  // directly in the row's folder.
  const std::string zip = ZipBytes({{"Otpix/", "", ZipItem::Kind::kFolder},
                                    {"Otpix/readme.txt", "read me"},
                                    {std::string("Otpix/") + kInstallerName, kInstaller}});
  // The digest is given in lower case, the form Md5Of's result takes after base::ToLower.
  OfferOwnUpdate(base::ToLower(Md5Of(kInstaller)), {.body = zip});
  const auto http = Client();
  const DownloadResult result = DownloadRow(0, *http);
  ASSERT_EQ(result.outcome, DownloadOutcome::kSucceeded) << result.detail;
  const std::filesystem::path installer = updates_ / "Kelvra_Otpix" / kInstallerName;
  EXPECT_EQ(result.installer, installer);
  EXPECT_EQ(ReadFile(installer), kInstaller);
  EXPECT_THAT(FolderNames(updates_ / "Kelvra_Otpix"), ElementsAre(kInstallerName));
  EXPECT_EQ(manager_.rows()[0].state(), RowState::kInstall);

  std::vector<std::string> messages;
  // Loading the folder again shows the installer was recorded in updates.ini with the offered
  // version.
  const DownloadedInstallers remembered = manager_.folder().Load(files_, messages);
  ASSERT_EQ(remembered.count("Kelvra_Otpix"), 1u);
  EXPECT_EQ(remembered.at("Kelvra_Otpix").path, installer.string());
  EXPECT_EQ(remembered.at("Kelvra_Otpix").version, "V1.0.0.2");

  const auto verified = Verify(manager_.rows()[0]);
  ASSERT_TRUE(verified) << error_;
  EXPECT_TRUE(verified->digestChecked);
  // StartInstaller hands the verified path to the starter, which records it instead of running it.
  const base::Status started = StartInstaller(files_, starter_, *verified);
  ASSERT_TRUE(started.Ok()) << started.Reason();
  EXPECT_THAT(starter_.started, ElementsAre(installer));
}

TEST_F(UpdatesOverHttpsTest, ToolFirmwareUpdateWithoutDigestAsksBeforeItStarts) {
  const std::string package = "the package of Kelvra Reflash 2.1";
  // The own record is not newer and has no link, so only the tool row is offered; its digest is
  // "temp".
  server_.Serve(kVersionFilePath,
                {.body = VersionFile({{"Kelvra_Otpix", "Kelvra Otpix", "V1.0.0.1", "", ""},
                                      {"Kelvra_Reflash", "Kelvra Reflash", "V2.1.0.0",
                                       server_.Url("/reflash.zip"), "temp"}})});
  server_.Serve("/reflash.zip", {.body = ZipBytes({{"kelvra-reflash_2.1_amd64.deb", package}})});
  CheckNow();
  ASSERT_EQ(manager_.rows().size(), 1u);
  const auto http = Client();
  ASSERT_EQ(DownloadRow(0, *http).outcome, DownloadOutcome::kSucceeded);
  const auto verified = Verify(manager_.rows()[0]);
  ASSERT_TRUE(verified) << error_;
  // The .deb name makes it a Debian package, and with digest "temp" the installer is accepted
  // without a digest check.
  EXPECT_EQ(verified->kind, InstallerKind::kDebianPackage);
  EXPECT_FALSE(verified->digestChecked);
}

TEST_F(UpdatesOverHttpsTest, InstallerOfAnEarlierRunIsOfferedAndVerifiedAgain) {
  const std::filesystem::path installer = updates_ / "Kelvra_Otpix" / kInstallerName;
  WriteFile(installer, kInstaller);
  // updates.ini remembers the installer with its version and digest, as an earlier run's download
  // would.
  WriteFile(
      updates_ / "updates.ini",
      WriteUpdatesIni({{"Kelvra_Otpix", {"V1.0.0.2", installer.string(), Md5Of(kInstaller)}}}));
  server_.Serve(kVersionFilePath, {.body = VersionFile({{"Kelvra_Otpix", "Kelvra Otpix", "V1.0.0.2",
                                                         server_.Url("/o.zip"), ""}})});
  CheckNow();
  ASSERT_EQ(manager_.rows().size(), 1u);
  const UpdateRow& row = manager_.rows()[0];
  EXPECT_EQ(row.state(), RowState::kInstall);
  // A remembered installer makes the row ready to install, its link pointing at the file on disk.
  EXPECT_EQ(row.link(), installer.string());
  ASSERT_TRUE(Verify(row)) << error_;

  // The same row is verified again after the file changed, so the digest is checked at install
  // time, not only at download.
  WriteFile(installer, "changed on disk since");
  EXPECT_FALSE(Verify(row));
  EXPECT_EQ(error_, std::string("\"") + kInstallerName + "\" MD5 Checksum failed!");
  EXPECT_THAT(starter_.started, IsEmpty());
}

TEST_F(UpdatesOverHttpsTest, RememberedInstallerThatLinksOutOfTheUpdatesFolderIsRefused) {
  const std::filesystem::path outside = root_ / "elsewhere.AppImage";
  WriteFile(outside, kInstaller);
  const std::filesystem::path link = updates_ / "Kelvra_Otpix" / kInstallerName;
  std::filesystem::create_directories(link.parent_path());
  // A symbolic link inside the updates folder points at a file outside it; its contents match the
  // remembered digest.
  std::filesystem::create_symlink(outside, link);
  WriteFile(updates_ / "updates.ini",
            WriteUpdatesIni({{"Kelvra_Otpix", {"V1.0.0.2", link.string(), Md5Of(kInstaller)}}}));
  // The served text has no markers, so only the remembered installer makes the row.
  server_.Serve(kVersionFilePath, {.body = "no version file here"});
  CheckNow();
  ASSERT_EQ(manager_.rows().size(), 1u);
  EXPECT_FALSE(Verify(manager_.rows()[0]));
  // The link is refused with the locate text even though its target's digest matches.
  EXPECT_EQ(error_, kLocateErrorText);
}

TEST_F(UpdatesOverHttpsTest, FailedDownloadsKeepTheEarlierInstallerAndStartNothing) {
  const std::string good = ZipBytes({{kInstallerName, kInstaller}});
  struct Case {
    const char* name;
    TestReply reply;
    std::string digest;
    DownloadLimits limits;
    DownloadOutcome outcome;
    std::string shown;
    const char* detail;
  };
  const std::string locate = kLocateErrorText;
  // Transfer failures (dropped, short, 404, redirect to http, size limits) end as kFailed with
  // nothing shown; archive problems (escaping path, link entry, duplicate name, archive over 1 <<
  // 20 bytes when its entry holds 2 << 20, an entry larger than its stated 16 bytes, no installer)
  // end as kNoInstaller with the locate text; a wrong MD5 shows the checksum text.
  const Case cases[] = {
      {"DroppedConnection",
       {.body = good, .ending = TestReply::Ending::kDrop, .sentBytes = good.size() / 2},
       Md5Of(kInstaller),
       {},
       DownloadOutcome::kFailed,
       "",
       ""},
      {"WrongLength",
       {.body = good, .announcedLength = good.size() + 100},
       Md5Of(kInstaller),
       {},
       DownloadOutcome::kFailed,
       "",
       ""},
      {"NotFound", {.status = 404, .body = "gone"}, "", {}, DownloadOutcome::kFailed, "", "404"},
      {"BadMd5",
       {.body = good},
       Md5Of("something else"),
       {},
       DownloadOutcome::kDigestMismatch,
       std::string("\"") + kInstallerName + "\" MD5 Checksum failed!",
       "MD5"},
      {"DowngradingRedirect",
       {.status = 302, .location = "http://127.0.0.1:1/otpix.zip"},
       "",
       {},
       DownloadOutcome::kFailed,
       "",
       "https"},
      {"PathEscape",
       {.body = ZipBytes({{std::string("../../") + kInstallerName, kInstaller}})},
       "",
       {},
       DownloadOutcome::kNoInstaller,
       locate,
       "leads out of its folder"},
      {"SymbolicLink",
       {.body = ZipBytes({{kInstallerName, "/etc/passwd", ZipItem::Kind::kLink}})},
       "",
       {},
       DownloadOutcome::kNoInstaller,
       locate,
       "link"},
      {"DuplicateNames",
       {.body = ZipBytes({{std::string("a/") + kInstallerName, kInstaller},
                          {std::string("b/") + kInstallerName, "another"}})},
       "",
       {},
       DownloadOutcome::kNoInstaller,
       locate,
       "twice"},
      {"OversizedArchive",
       {.body = ZipBytes({{kInstallerName, std::string(2 << 20, '\0')}})},
       "",
       {.archive = {.maxTotalBytes = 1 << 20}},
       DownloadOutcome::kNoInstaller,
       locate,
       "more than 1048576 bytes"},
      {"OversizedDownload",
       {.body = good},
       "",
       {.transfer = {.maxBytes = 64}},
       DownloadOutcome::kFailed,
       "",
       "larger"},
      {"UnderstatedSize",
       {.body = ZipUnderstatingItsSize(kInstallerName, IncompressibleBytes(300'000), 16)},
       "",
       {},
       DownloadOutcome::kNoInstaller,
       locate,
       "more than 16 bytes"},
      {"NoInstaller",
       {.body = ZipBytes({{"setup.exe", "windows only"}})},
       "",
       {},
       DownloadOutcome::kNoInstaller,
       locate,
       "no installer"},
  };
  const std::filesystem::path earlier = updates_ / "Kelvra_Otpix" / kInstallerName;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The earlier installer is rewritten for each case, so each failure is checked against it.
    WriteFile(earlier, "the earlier installer");
    OfferOwnUpdate(c.digest, c.reply);
    const auto http = Client();
    const DownloadResult result = DownloadRow(0, *http, c.limits);
    EXPECT_EQ(result.outcome, c.outcome);
    EXPECT_THAT(result.detail, HasSubstr(c.detail));
    EXPECT_EQ(shown_, c.shown);
    EXPECT_TRUE(manager_.rows()[0].error());
    EXPECT_EQ(ReadFile(earlier), "the earlier installer");
    // Only the earlier installer stays in the row's folder and only that folder under Updates: no
    // partial download or unpacked item remains.
    EXPECT_THAT(FolderNames(updates_ / "Kelvra_Otpix"), ElementsAre(kInstallerName));
    EXPECT_THAT(FolderNames(updates_), ElementsAre("Kelvra_Otpix"));
    // The root holds only Updates and the server's authority file, so nothing was written outside
    // the updates folder either.
    EXPECT_THAT(FolderNames(root_), ElementsAre("Updates", "test-authority.pem"));
  }
  // No case, whatever its outcome, started an installer.
  EXPECT_THAT(starter_.started, IsEmpty());
}

TEST_F(UpdatesOverHttpsTest, StalledDownloadEndsAtOnceOnCancelOrAtItsDeadline) {
  for (const bool cancel : {true, false}) {
    SCOPED_TRACE(cancel ? "Cancel" : "Deadline");
    // The reply never sends its body, so only Cancel or the clock can end the job.
    OfferOwnUpdate("", {.body = "never sent", .ending = TestReply::Ending::kStall});
    UpdateRow& row = manager_.rows()[0];
    row.Press();
    const auto http = Client();
    DownloadJob job({*http, archive_, md5_, files_}, manager_.folder());
    DownloadResult result;
    // Run blocks on the stalled reply, so it runs on its own thread while this one cancels or
    // moves the clock.
    std::thread downloading([&] { result = job.Run(manager_.RequestFor(row), {}); });
    server_.WaitForRequest("/otpix.zip");
    if (cancel) {
      job.Cancel();
    } else {
      // Advancing by the default inactivity limit ends the transfer as a failure; Cancel instead
      // gives kCancelled.
      clock_.Advance(DownloadLimits().transfer.inactivity);
    }
    downloading.join();
    EXPECT_EQ(result.outcome, cancel ? DownloadOutcome::kCancelled : DownloadOutcome::kFailed);
    // Either way no partial file is left in the row's folder.
    EXPECT_THAT(FolderNames(updates_ / "Kelvra_Otpix"), IsEmpty());
  }
}

TEST_F(UpdatesOverHttpsTest, ADownloadThatKeepsArrivingRunsAsLongAsItNeeds) {
  const std::string zip = ZipBytes({{kInstallerName, IncompressibleBytes(1200 * 1024)}});
  constexpr std::size_t kParts = 40;
  // The +1 makes 40 parts always cover the archive: if it were 1,228,900 bytes, part would be
  // 30,723 and 40 parts 1,228,920 bytes.
  const std::size_t part = zip.size() / kParts + 1;
  OfferOwnUpdate("", {.body = zip, .ending = TestReply::Ending::kPaced, .sentBytes = part});
  UpdateRow& row = manager_.rows()[0];
  row.Press();
  const auto http = Client();
  DownloadJob job({*http, archive_, md5_, files_}, manager_.folder());
  // A part every 20 s on the clock: some 1.5 kB a second, for more than ten minutes.
  const DownloadResult result =
      job.Run(manager_.RequestFor(row), [&](std::uint64_t received, std::uint64_t) {
        // received is a multiple of part only at the end of each whole part, so the clock moves
        // once per part, not per callback; at least 39 whole parts at 20 s make 780 s or more.
        if (received % part != 0) return;
        clock_.Advance(std::chrono::seconds(20));
        // Release lets the server send its next part, so each part is sent only after the clock
        // has moved.
        server_.Release();
      });
  EXPECT_EQ(result.outcome, DownloadOutcome::kSucceeded) << result.detail;
  // The download succeeds after more than ten minutes, so its rate stays above the floor the next
  // test trips and it has no overall time limit.
  EXPECT_GT(clock_.Elapsed(), std::chrono::minutes(10));
}

TEST_F(UpdatesOverHttpsTest, ADownloadThatOnlyTricklesEndsWithinItsRateWindow) {
  OfferOwnUpdate(
      "", {.body = std::string(1000, 'x'), .ending = TestReply::Ending::kPaced, .sentBytes = 1});
  UpdateRow& row = manager_.rows()[0];
  row.Press();
  const auto http = Client();
  DownloadJob job({*http, archive_, md5_, files_}, manager_.folder());
  // One byte every 10 s: never silent for long, but far too slow.
  const DownloadResult result =
      job.Run(manager_.RequestFor(row), [&](std::uint64_t, std::uint64_t) {
        // Each callback follows one byte, so bytes arrive 10 s apart: never silent long enough for
        // the inactivity limit, but about 0.1 bytes a second.
        clock_.Advance(std::chrono::seconds(10));
        server_.Release();
      });
  EXPECT_EQ(result.outcome, DownloadOutcome::kFailed);
  EXPECT_THAT(result.detail, HasSubstr("Less than 1024 bytes a second arrived for 30 s"));
  // The failure comes within a minute of clock time, after about 30 s of trickling, and leaves
  // nothing in the folder.
  EXPECT_LT(clock_.Elapsed(), std::chrono::minutes(1));
  EXPECT_THAT(FolderNames(updates_ / "Kelvra_Otpix"), IsEmpty());
}

}  // namespace
}  // namespace otpix::webupdate
