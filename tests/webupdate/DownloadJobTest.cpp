/*
 * Runs DownloadJob against a fake transfer, archive and hasher, and a real UpdateFileSystem
 * working in a fresh folder. A run fetches the link and finds the installer in the archive. It
 * checks the installer's digest when one is given and, on success, puts the installer in place of
 * the earlier one in the program's folder under Updates. Each test checks the outcome, its detail,
 * the installer path and which files remain in that folder.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "UpdateFakes.h"
#include "platform/updates/UpdateFileSystem.h"
#include "webupdate/DownloadJob.h"

namespace otpix::webupdate {
namespace {

using namespace fakes;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

class DownloadJobTest : public ::testing::Test {
 public:
  // Each test starts with one earlier installer holding kOtherInstaller. The archive has a folder
  // entry and one installer entry holding kGoodInstaller.
  void SetUp() override {
    updates_ = FreshFolder("download-job") / "Updates";
    earlier_ = updates_ / "Kelvra_Otpix" / "Otpix.AppImage";
    WriteFile(earlier_, kOtherInstaller);
    archive_ = FakeArchive();
    archive_.entries = {{"Otpix/", 0, EntryType::kFolder},
                        {"Otpix/Otpix.AppImage", 32, EntryType::kFile}};
    archive_.contents["Otpix/Otpix.AppImage"] = kGoodInstaller;
  }

  DownloadResult Download(DownloadJob& job, const std::string& digest) {
    // Passes the name, the link and the expected digest. Progress records only the received byte
    // count.
    return job.Run(
        {"Kelvra_Otpix", "https://example.test/otpix.zip", digest},
        [this](std::uint64_t received, std::uint64_t) { progress_.push_back(received); });
  }
  DownloadJob Job() {
    return DownloadJob({http_, archive_, hasher_, files_}, UpdatesFolder(updates_));
  }

  std::filesystem::path updates_;
  std::filesystem::path earlier_;
  FakeHttp http_;
  FakeArchive archive_;
  FakeHasher hasher_;
  platform::UpdateFileSystem files_;
  std::vector<std::uint64_t> progress_;
};

// The installer lands at the earlier installer's path and replaces its contents, and nothing else
// stays in the folder. The transfer asks for the link once and reports progress once, with 7
// bytes.
TEST_F(DownloadJobTest, VerifiedInstallerReplacesTheEarlierOneAndNothingElseStays) {
  DownloadJob job = Job();
  const DownloadResult result = Download(job, "0123456789abcdef0123456789abcdef");
  ASSERT_EQ(result.outcome, DownloadOutcome::kSucceeded) << result.detail;
  EXPECT_EQ(result.installer, earlier_);
  EXPECT_EQ(result.digest, "0123456789abcdef0123456789abcdef");
  EXPECT_EQ(ReadFile(earlier_), kGoodInstaller);
  EXPECT_THAT(FolderNames(updates_ / "Kelvra_Otpix"), ElementsAre("Otpix.AppImage"));
  EXPECT_THAT(progress_, ElementsAre(7u));
  EXPECT_THAT(http_.asked, ElementsAre("https://example.test/otpix.zip"));
}

TEST_F(DownloadJobTest, NoDigestMeansNoCheck) {
  // Both "" and "temp" skip the hasher, so the result carries no digest, and the hasher is never
  // called across both runs.
  for (const char* digest : {"", "temp"}) {
    DownloadJob job = Job();
    const DownloadResult result = Download(job, digest);
    EXPECT_EQ(result.outcome, DownloadOutcome::kSucceeded) << digest;
    EXPECT_EQ(result.digest, "");
  }
  EXPECT_EQ(hasher_.digests, 0);
}

TEST_F(DownloadJobTest, FailedOrCancelledDownloadsLeaveTheEarlierInstallerAlone) {
  struct Case {
    const char* name;
    std::function<void(DownloadJobTest&, DownloadJob&)> arrange;
    DownloadOutcome outcome;
    const char* detail;
  };
  // A cancel gives kCancelled even when the transfer also fails, and also while the last bytes
  // arrive or during unpacking. A missing installer or a link entry gives kNoInstaller, and
  // changed contents give a digest mismatch.
  const Case cases[] = {
      {"TransferFails", [](auto& t, auto&) { t.http_.fails = true; }, DownloadOutcome::kFailed,
       "connection reset"},
      {"TransferCancelled",
       [](auto& t, auto& job) {
         t.http_.fails = true;  // a cancel ends the transfer as failed
         t.http_.during = [&job] { job.Cancel(); };
       },
       DownloadOutcome::kCancelled, "cancelled"},
      {"CancelWhileTheLastBytesArrive",
       [](auto& t, auto& job) { t.http_.during = [&job] { job.Cancel(); }; },
       DownloadOutcome::kCancelled, "cancelled"},
      {"CancelWhileUnpacking",
       [](auto& t, auto& job) { t.archive_.during = [&job] { job.Cancel(); }; },
       DownloadOutcome::kCancelled, "cancelled"},
      {"NoInstallerInTheArchive",
       [](auto& t, auto&) {
         t.archive_.entries = {{"setup.exe", 5, EntryType::kFile}};
       },
       DownloadOutcome::kNoInstaller, "no installer"},
      {"LinkInTheArchive",
       [](auto& t, auto&) {
         t.archive_.entries.push_back({"x", 0, EntryType::kOther});
       },
       DownloadOutcome::kNoInstaller, "link"},
      {"DigestDiffers", [](auto& t, auto&) { t.archive_.contents["Otpix/Otpix.AppImage"] = "bad"; },
       DownloadOutcome::kDigestMismatch, "the version file names"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Restores the earlier installer and the archive and replaces the transfer fake, because the
    // previous case changed them.
    SetUp();
    http_ = FakeHttp();
    DownloadJob job = Job();
    c.arrange(*this, job);
    const DownloadResult result = Download(job, kGoodInstaller);
    EXPECT_EQ(result.outcome, c.outcome);
    EXPECT_THAT(result.detail, HasSubstr(c.detail));
    // Every failed or cancelled run leaves the earlier installer's contents and the folder listing
    // unchanged.
    EXPECT_EQ(ReadFile(earlier_), kOtherInstaller);
    EXPECT_THAT(FolderNames(updates_ / "Kelvra_Otpix"), ElementsAre("Otpix.AppImage"));
  }
}

TEST_F(DownloadJobTest, DigestFailureNamesTheInstaller) {
  archive_.contents["Otpix/Otpix.AppImage"] = kOtherInstaller;
  DownloadJob job = Job();
  const DownloadResult result = Download(job, kGoodInstaller);
  // After a mismatch, installer holds the archive's bare file name, not a path in the Updates
  // folder.
  EXPECT_EQ(result.installer, "Otpix.AppImage");
}

TEST_F(DownloadJobTest, ANameThatCannotNameAProgramFolderNamesNoFolder) {
  // A name with a parent step, or updates.ini in any case, fails before anything is fetched. The
  // Updates folder then still holds only the existing program folder.
  for (const char* regName : {"../Kelvra_Otpix", "updates.ini", "UPDATES.INI"}) {
    DownloadJob job = Job();
    const DownloadResult result = job.Run({regName, "https://example.test/otpix.zip", ""}, {});
    EXPECT_EQ(result.outcome, DownloadOutcome::kFailed) << regName;
  }
  EXPECT_TRUE(http_.asked.empty());
  EXPECT_THAT(FolderNames(updates_), ElementsAre("Kelvra_Otpix"));
}

}  // namespace
}  // namespace otpix::webupdate
