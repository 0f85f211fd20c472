/*
 * Checks FindInstaller, which scans an archive's entry list for exactly one installer. It returns
 * the entry name, the bare file name and the size, or a refusal whose Reason names the cause.
 * Limits on total bytes and entry count come from ArchiveLimits; {} passes default-constructed
 * limits.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "webupdate/ArchiveCheck.h"

namespace otpix::webupdate {
namespace {

using ::testing::HasSubstr;

// The default size of 10 keeps totals far below any limit.
ArchiveEntry File(const char* name, std::uint64_t size = 10) {
  return {name, size, EntryType::kFile};
}

ArchiveEntry Folder(const char* name) {
  return {name, 0, EntryType::kFolder};
}

TEST(ArchiveCheckTest, TheOneInstallerIsFoundBehindItsFolders) {
  // The folder entry and the readme do not count. The installer may sit in a subfolder, and
  // fileName is its last path part.
  const auto installer = FindInstaller(
      {Folder("Otpix/"), File("Otpix/readme.txt"), File("Otpix/bin/Otpix-1.0.AppImage", 99)}, {});
  ASSERT_TRUE(installer) << installer.Reason();
  EXPECT_EQ(installer->entryName, "Otpix/bin/Otpix-1.0.AppImage");
  EXPECT_EQ(installer->fileName, "Otpix-1.0.AppImage");
  EXPECT_EQ(installer->size, 99u);
  // The upper-case ".DEB" name is still found as an installer.
  EXPECT_TRUE(FindInstaller({File("kelvra-reflash_2.0_amd64.DEB")}, {}));
}

TEST(ArchiveCheckTest, UnsafeOrUnclearArchivesAreRefused) {
  struct Case {
    std::vector<ArchiveEntry> entries;
    const char* why;
  };
  // These limits are tight, so a few entries cross them: 600 + 401 = 1001 bytes, and five entries
  // exceed 4.
  const ArchiveLimits limits{.maxTotalBytes = 1000, .maxEntries = 4};
  // Backslashes count as separators, and a drive prefix counts as absolute. Names that differ only
  // in case count as the same file. Two entries of the largest size would wrap a 64-bit sum, yet
  // they are still refused as too large. An empty list has no installer.
  const Case cases[] = {
      {{File("Otpix.AppImage"), {"link.AppImage", 0, EntryType::kOther}}, "link or special"},
      {{File("/tmp/Otpix.AppImage")}, "absolute name"},
      {{File("\\\\server\\Otpix.AppImage")}, "absolute name"},
      {{File("C:Otpix.AppImage")}, "absolute name"},
      {{File("a/../../Otpix.AppImage")}, "leads out of its folder"},
      {{File("a\\..\\Otpix.AppImage")}, "leads out of its folder"},
      {{Folder("../")}, "leads out of its folder"},
      {{File("a/Otpix.AppImage"), File("b/otpix.appimage")}, "twice"},
      {{File("a/readme"), File("b/readme"), File("Otpix.AppImage")}, "twice"},
      {{File("Otpix.AppImage", 600), File("data.bin", 401)}, "more than 1000 bytes"},
      {{File("Otpix.AppImage", ~std::uint64_t{0}), File("x", ~std::uint64_t{0})}, "more than 1000"},
      {{File("a"), File("b"), File("c"), File("d"), File("Otpix.AppImage")}, "more than 4 entries"},
      {{File("dir/")}, "no usable file name"},
      {{File("Otpix\n.AppImage")}, "no usable file name"},
      {{File("setup.exe"), File("readme.txt")}, "no installer"},
      {{}, "no installer"},
      {{File("Otpix.AppImage"), File("otpix.deb")}, "more than one installer"},
  };
  // Each case must fail, and its Reason must contain the expected words.
  for (const Case& c : cases) {
    const auto installer = FindInstaller(c.entries, limits);
    EXPECT_FALSE(installer) << c.why;
    EXPECT_THAT(installer.Reason(), HasSubstr(c.why));
  }
}

}  // namespace
}  // namespace otpix::webupdate
