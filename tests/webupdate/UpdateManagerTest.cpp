/*
 * Tests UpdateManager through a check, a download and a failed installer check. Offered and
 * Contents build the version-file results a check finishes with. The tests then read the rows, the
 * records and the updates.ini the manager keeps, the file going through the real UpdateFileSystem
 * in a fresh folder.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "UpdateFakes.h"
#include "platform/updates/UpdateFileSystem.h"
#include "webupdate/Check.h"
#include "webupdate/UpdateManager.h"

namespace otpix::webupdate {
namespace {

using namespace fakes;
using ::testing::HasSubstr;

UpdateRecord Offered(const char* regName, UpdateAction action) {
  UpdateRecord record;
  record.RegName = regName;
  record.AppName = regName;
  record.WebVersion = "V2.0.0.0";
  record.WebLink = std::string("https://example.test/") + regName + ".zip";
  record.Exstra2 = kGoodInstaller;
  record.action = action;
  return record;
}

VersionFileContents Contents(std::vector<UpdateRecord> records) {
  VersionFileContents contents;
  // A default VersionFileContents, with read left false, stands for a version file that could not
  // be fetched.
  contents.read = true;
  contents.records = std::move(records);
  return contents;
}

TEST(UpdateManagerTest, AManualCheckOvertakesAStalledAutomaticOne) {
  UpdateManager manager(UpdatesFolder("/u/Updates"));
  // Only one check runs at a time: a second automatic one is refused, a manual one may take over
  // from an automatic one, and nothing takes over from a manual one.
  const auto automatic = manager.BeginCheck(false);
  ASSERT_TRUE(automatic);
  EXPECT_FALSE(manager.BeginCheck(false));
  const auto manual = manager.BeginCheck(true);
  ASSERT_TRUE(manual);
  EXPECT_FALSE(manager.BeginCheck(true));
  EXPECT_FALSE(manager.BeginCheck(false));

  // The overtaken automatic check's result is dropped, and the manual check still counts as
  // running.
  EXPECT_FALSE(
      manager.FinishCheck(*automatic, Contents({Offered("A", UpdateAction::kDownload)}), {}));
  EXPECT_TRUE(manager.checkRunning());
  // A manual check's result asks for the window, and only offered actions become rows, so B with
  // kNone is left out and C is the one row.
  const auto after = manager.FinishCheck(
      *manual, Contents({Offered("B", UpdateAction::kNone), Offered("C", UpdateAction::kDownload)}),
      {});
  ASSERT_TRUE(after);
  EXPECT_TRUE(after->showWindow);
  EXPECT_FALSE(manager.checkRunning());
  ASSERT_EQ(manager.rows().size(), 1u);
  EXPECT_EQ(manager.rows()[0].regName(), "C");
  EXPECT_EQ(manager.RequestFor(manager.rows()[0]).link, "https://example.test/C.zip");
}

TEST(UpdateManagerTest, AManualCheckWithoutVersionFileIsRemembered) {
  UpdateManager manager(UpdatesFolder("/u/Updates"));
  const auto check = manager.BeginCheck(true);
  VersionFileContents failed;
  const auto after = manager.FinishCheck(*check, failed, {});
  ASSERT_TRUE(after);
  EXPECT_EQ(after->message, CheckMessage::kCheckFailed);
  EXPECT_TRUE(manager.manualCheckFailed());
  // Any new check, an automatic one included, clears the failure flag.
  manager.BeginCheck(false);
  EXPECT_FALSE(manager.manualCheckFailed());
}

TEST(UpdateManagerTest, AVerifiedDownloadIsRememberedWithItsDigest) {
  const std::filesystem::path updates = FreshFolder("manager") / "Updates";
  platform::UpdateFileSystem files;
  UpdateManager manager{UpdatesFolder(updates)};
  const auto check = manager.BeginCheck(true);
  manager.FinishCheck(*check, Contents({Offered("Kelvra_Otpix", UpdateAction::kDownload)}), {});
  UpdateRow& row = manager.rows()[0];
  // The first press starts the download, whose number is kept; the second press cancels it.
  row.Press();
  const std::uint64_t download = row.downloadNumber();
  row.Press();  // cancelled meanwhile: the installer on disk is still remembered

  DownloadResult result;
  result.outcome = DownloadOutcome::kSucceeded;
  result.installer = updates / "Kelvra_Otpix" / "Otpix.AppImage";
  result.digest = kGoodInstaller;
  // A verified result for the kept number returns no message and leaves the cancelled row offered,
  // yet updates.ini records its version, path and digest.
  EXPECT_EQ(manager.DownloadFinished(manager.RequestFor(row), download, result, files), "");
  EXPECT_EQ(row.state(), RowState::kDownload);

  std::vector<std::string> messages;
  const DownloadedInstallers remembered = manager.folder().Load(files, messages);
  const DownloadedInstallers expected{
      {"Kelvra_Otpix", {"V2.0.0.0", result.installer.string(), kGoodInstaller}}};
  EXPECT_EQ(remembered, expected);
  EXPECT_EQ(manager.InstallDigestFor(row), kGoodInstaller);
}

DownloadResult Verified(const std::filesystem::path& installer) {
  DownloadResult result;
  result.outcome = DownloadOutcome::kSucceeded;
  result.installer = installer;
  result.digest = kGoodInstaller;
  return result;
}

TEST(UpdateManagerTest, ADownloadThatCannotBeRecordedFails) {
  const std::filesystem::path updates = FreshFolder("manager") / "Updates";
  // A folder named updates.ini makes writing the file fail.
  std::filesystem::create_directories(updates / "updates.ini");  // a folder in the file's place
  platform::UpdateFileSystem files;
  UpdateManager manager{UpdatesFolder(updates)};
  manager.FinishCheck(*manager.BeginCheck(true),
                      Contents({Offered("Kelvra_Otpix", UpdateAction::kDownload)}), {});
  UpdateRow& row = manager.rows()[0];
  row.Press();
  const std::string shown =
      manager.DownloadFinished(manager.RequestFor(row), row.downloadNumber(),
                               Verified(updates / "Kelvra_Otpix" / "Otpix.AppImage"), files);
  // The failed write shows in the returned message; the row goes back to an offered download
  // marked with an error, and the record gets no local link.
  EXPECT_THAT(shown, HasSubstr("could not be recorded in updates.ini"));
  EXPECT_EQ(row.state(), RowState::kDownload);
  EXPECT_TRUE(row.error());
  EXPECT_EQ(manager.records()[0].LocalLink, "");
}

TEST(UpdateManagerTest, ADownloadEndingAfterANewCheckTouchesNoNewRowButIsRemembered) {
  const std::filesystem::path updates = FreshFolder("manager") / "Updates";
  platform::UpdateFileSystem files;
  UpdateManager manager{UpdatesFolder(updates)};
  manager.FinishCheck(*manager.BeginCheck(true),
                      Contents({Offered("Kelvra_Otpix", UpdateAction::kDownload),
                                Offered("Kelvra_Reflash", UpdateAction::kDownload)}),
                      {});
  // The second row is pressed, and its request and number are kept before a new check replaces the
  // rows.
  UpdateRow& tool = manager.rows()[1];
  tool.Press();
  const DownloadRequest request = manager.RequestFor(tool);
  const std::uint64_t download = tool.downloadNumber();
  // A new check offers fewer rows while the download still runs.
  manager.FinishCheck(*manager.BeginCheck(true),
                      Contents({Offered("Kelvra_Reflash", UpdateAction::kDownload)}), {});
  // The new row for the same name is pressed too, so any change caused by the old download would
  // show on it.
  manager.rows()[0].Press();

  const std::filesystem::path installer = updates / "Kelvra_Reflash" / "r.deb";
  // The old download ends with no message and the new row keeps downloading, while its installer
  // is still written to updates.ini.
  EXPECT_EQ(manager.DownloadFinished(request, download, Verified(installer), files), "");
  EXPECT_EQ(manager.rows()[0].state(), RowState::kDownloading);
  std::vector<std::string> messages;
  EXPECT_EQ(manager.folder().Load(files, messages).at("Kelvra_Reflash").path, installer.string());
}

TEST(UpdateManagerTest, AnInstallerThatFailsItsCheckIsForgottenAndOfferedForDownload) {
  const std::filesystem::path updates = FreshFolder("manager") / "Updates";
  platform::UpdateFileSystem files;
  const std::string installer = (updates / "Kelvra_Otpix" / "Otpix.AppImage").string();
  const std::string tool = (updates / "Kelvra_Reflash" / "r.deb").string();
  WriteFile(updates / "updates.ini", WriteUpdatesIni({{"Kelvra_Otpix", {"V2.0.0.0", installer}},
                                                      {"Kelvra_Reflash", {"V3.0.0.0", tool}}}));
  // An installer remembered both in updates.ini and on the record, so the row offers an install.
  UpdateRecord record = Offered("Kelvra_Otpix", UpdateAction::kInstall);
  record.CurrentVersion = "V1.0.0.0";
  record.LocalVersion = "V2.0.0.0";
  record.LocalLink = installer;
  UpdateManager manager{UpdatesFolder(updates)};
  manager.FinishCheck(*manager.BeginCheck(true), Contents({record}), {});
  UpdateRow& row = manager.rows()[0];
  ASSERT_EQ(row.state(), RowState::kInstall);

  // The failed check turns the row back into an error-marked download of the same link and drops
  // only this name from updates.ini.
  manager.InstallerCheckFailed(row, files);
  EXPECT_EQ(row.state(), RowState::kDownload);
  EXPECT_TRUE(row.error());
  EXPECT_EQ(manager.RequestFor(row).link, "https://example.test/Kelvra_Otpix.zip");
  std::vector<std::string> messages;
  const DownloadedInstallers remembered = manager.folder().Load(files, messages);
  EXPECT_EQ(remembered.count("Kelvra_Otpix"), 0u);
  EXPECT_EQ(remembered.at("Kelvra_Reflash").path, tool);
}

TEST(UpdateManagerTest, InstallDigestComesFromTheDownloadOrTheMatchingOffer) {
  struct Case {
    const char* localVersion;
    const char* localDigest;
    const char* offeredDigest;
    std::string expected;
  };
  const Case cases[] = {
      {"V2.0.0.0", "", kGoodInstaller.c_str(), kGoodInstaller},
      {"V2.0.0.0", kOtherInstaller.c_str(), kGoodInstaller.c_str(), kOtherInstaller},
      {"V2.1.0.0", "", kGoodInstaller.c_str(), ""},
      {"V2.0.0.0", "", "temp", ""},
      {"", "", kGoodInstaller.c_str(), ""},
  };
  for (const Case& c : cases) {
    UpdateRecord record = Offered("Kelvra_Otpix", UpdateAction::kInstall);
    record.LocalVersion = c.localVersion;
    record.LocalDigest = c.localDigest;
    record.Exstra2 = c.offeredDigest;
    EXPECT_EQ(InstallDigest(record), c.expected) << c.localVersion << " " << c.offeredDigest;
  }
}

}  // namespace
}  // namespace otpix::webupdate
