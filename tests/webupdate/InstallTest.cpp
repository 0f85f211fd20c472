/*
 * Tests VerifyInstaller and StartInstaller on real files in a fresh folder. The installers are
 * checked with FakeHasher and started with FakeStarter, which records the paths it starts. The
 * Verify helper keeps each call's reason in error_ so tests can check both success and the exact
 * message. The cases cover digest checking, paths that leave the updates folder through links or
 * "..", names that are not installers, an updates folder reached through a link, and a package
 * installer that fails to start.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "UpdateFakes.h"
#include "platform/updates/UpdateFileSystem.h"
#include "webupdate/Install.h"

namespace otpix::webupdate {
namespace {

using namespace fakes;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class InstallTest : public ::testing::Test {
 public:
  // Every test gets a new folder. The AppImage is made readable and writable only, so the first
  // test can show that StartInstaller adds the owner exec bit.
  void SetUp() override {
    root_ = FreshFolder("install");
    updates_ = root_ / "Updates";
    appImage_ = updates_ / "Kelvra_Otpix" / "Otpix.AppImage";
    WriteFile(appImage_, kGoodInstaller);
    std::filesystem::permissions(
        appImage_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  }

  // Returns nullopt on failure, and records the reason in both cases so a failed ASSERT can print
  // it.
  std::optional<VerifiedInstaller> Verify(const std::filesystem::path& path,
                                          const std::string& digest) {
    base::Result<VerifiedInstaller> verified =
        VerifyInstaller(hasher_, files_, UpdatesFolder(updates_), path, digest);
    error_ = verified.Reason();
    if (!verified) return std::nullopt;
    return std::move(verified).Value();
  }

  std::filesystem::path root_;
  std::filesystem::path updates_;
  std::filesystem::path appImage_;
  FakeHasher hasher_;
  platform::UpdateFileSystem files_;
  FakeStarter starter_;
  std::string error_;
};

TEST_F(InstallTest, VerifiedAppImageIsMadeExecutableAndStarted) {
  const auto verified = Verify(appImage_, "0123456789abcdef0123456789ABCDEF");
  ASSERT_TRUE(verified) << error_;
  EXPECT_TRUE(verified->digestChecked);
  EXPECT_EQ(verified->kind, InstallerKind::kAppImage);
  ASSERT_TRUE(StartInstaller(files_, starter_, *verified).Ok());
  EXPECT_THAT(starter_.started, ElementsAre(appImage_));
  EXPECT_NE(std::filesystem::status(appImage_).permissions() & std::filesystem::perms::owner_exec,
            std::filesystem::perms::none);
}

// With this digest text, verification succeeds without any hashing (hasher_.digests stays 0), and
// digestChecked is false.
TEST_F(InstallTest, AnInstallerWithoutDigestIsStartedOnlyAfterTheQuestion) {
  const auto verified = Verify(appImage_, "temp");
  ASSERT_TRUE(verified);
  EXPECT_FALSE(verified->digestChecked);
  EXPECT_EQ(hasher_.digests, 0);
}

// The file's content changes after download, so the digest no longer matches. The message names
// the file and nothing is started.
TEST_F(InstallTest, ChangedInstallerFailsTheDigestAgainAndIsNotStarted) {
  WriteFile(appImage_, kOtherInstaller);
  EXPECT_FALSE(Verify(appImage_, kGoodInstaller));
  EXPECT_EQ(error_, "\"Otpix.AppImage\" MD5 Checksum failed!");
  EXPECT_THAT(starter_.started, IsEmpty());
}

TEST_F(InstallTest, OnlyInstallersThatReallyLieInsideTheUpdatesFolderAreAccepted) {
  const std::filesystem::path outside = root_ / "evil.AppImage";
  WriteFile(outside, kGoodInstaller);
  std::filesystem::create_symlink(outside, updates_ / "Kelvra_Otpix" / "link.AppImage");
  std::filesystem::create_directory_symlink(root_, updates_ / "Kelvra_Tool");
  WriteFile(updates_ / "Kelvra_Otpix" / "setup.exe", kGoodInstaller);
  // In order: a file outside the folder, a symlink pointing to it, a directory link to the root, a
  // ".." climb out, a name that is neither AppImage nor .deb, a missing file, and a folder. Every
  // one must fail with the same locate message.
  for (const std::filesystem::path& path :
       {outside, updates_ / "Kelvra_Otpix" / "link.AppImage",
        updates_ / "Kelvra_Tool" / "evil.AppImage",
        updates_ / "Kelvra_Otpix" / ".." / ".." / "evil.AppImage",
        updates_ / "Kelvra_Otpix" / "setup.exe", updates_ / "Kelvra_Otpix" / "missing.AppImage",
        updates_ / "Kelvra_Otpix"}) {
    EXPECT_FALSE(Verify(path, "")) << path;
    EXPECT_EQ(error_, kLocateErrorText);
  }
}

// When the updates folder itself is a link, the installer is accepted, and the verified path is
// the file's real location, not the path through the link.
TEST_F(InstallTest, UpdatesFolderReachedThroughALinkStillHoldsItsInstallers) {
  std::filesystem::create_directory_symlink(updates_, root_ / "linked");
  const auto verified = VerifyInstaller(hasher_, files_, UpdatesFolder(root_ / "linked"),
                                        root_ / "linked" / "Kelvra_Otpix" / "Otpix.AppImage", "");
  ASSERT_TRUE(verified) << verified.Reason();
  EXPECT_EQ(verified->path, appImage_);
}

// A .deb is classified as a package. When the starter reports failure, StartInstaller returns its
// reason, and the package never gets an exec bit.
TEST_F(InstallTest, DebianPackageGoesToThePackageInstallerAndAFailedStartIsSaid) {
  const std::filesystem::path package = updates_ / "Kelvra_Reflash" / "reflash_2.0_amd64.deb";
  WriteFile(package, kGoodInstaller);
  const auto verified = Verify(package, kGoodInstaller);
  ASSERT_TRUE(verified);
  EXPECT_EQ(verified->kind, InstallerKind::kDebianPackage);
  starter_.works = false;
  const base::Status started = StartInstaller(files_, starter_, *verified);
  EXPECT_FALSE(started.Ok());
  EXPECT_EQ(started.Reason(), "no package installer");
  EXPECT_EQ(std::filesystem::status(package).permissions() & std::filesystem::perms::owner_exec,
            std::filesystem::perms::none);
}

}  // namespace
}  // namespace otpix::webupdate
