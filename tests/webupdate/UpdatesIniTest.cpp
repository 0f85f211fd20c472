/*
 * Tests reading and writing updates.ini, which maps each name to a remembered version and
 * installer path in [Version] and [Path] sections. The cases cover which paths count as inside the
 * Updates folder, Windows-style input, and the round trip from WriteUpdatesIni to ReadUpdatesIni.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "webupdate/UpdatesIni.h"

namespace otpix::webupdate {
namespace {

using ::testing::SizeIs;

const std::filesystem::path kUpdates = "/home/u/.local/share/otpix/Updates";

TEST(UpdatesIniTest, PathsAreKeptOnlyInsideTheUpdatesFolder) {
  struct Case {
    const char* path;
    bool kept;
  };
  // A path is kept only if it is absolute and strictly inside the folder, with no . or .. part. A
  // refused path leaves the entry with its version, an empty path and one message.
  const Case cases[] = {
      {"/home/u/.local/share/otpix/Updates/Kelvra_Otpix/otpix.AppImage", true},
      {"/home/u/.local/share/otpix/Updates/x.deb", true},
      {"/home/u/.local/share/otpix/Updates/Kelvra_Otpix/../../../../.bashrc", false},
      {"/home/u/.local/share/otpix/Updates/./x.deb", false},
      {"/home/u/.local/share/otpix/Updates", false},
      {"/home/u/.local/share/otpix/Updates/", false},
      {"/home/u/.local/share/otpix/UpdatesX/x.deb", false},
      {"/home/u/.local/share/otpix/x.deb", false},
      {"/usr/bin/evil", false},
      {"Kelvra_Otpix/otpix.AppImage", false},
  };
  for (const Case& c : cases) {
    std::vector<std::string> messages;
    const DownloadedInstallers read = ReadUpdatesIni(
        std::string("[Version]\nKelvra_Otpix=V1.0.0.2\n[Path]\nKelvra_Otpix=") + c.path + "\n",
        kUpdates, messages);
    ASSERT_EQ(read.count("Kelvra_Otpix"), 1u) << c.path;
    EXPECT_EQ(read.at("Kelvra_Otpix").path, c.kept ? c.path : "") << c.path;
    EXPECT_THAT(messages, SizeIs(c.kept ? 0u : 1u)) << c.path;
  }
}

TEST(UpdatesIniTest, FolderWithTrailingSeparatorHoldsTheSameFiles) {
  // A trailing separator or a . part in the folder does not change the answer, but against the
  // relative folder u/Updates the path is not inside.
  EXPECT_TRUE(IsInsideFolder("/u/Updates/a/b.deb", "/u/Updates/"));
  EXPECT_TRUE(IsInsideFolder("/u/Updates/a/b.deb", "/u/./Updates"));
  EXPECT_FALSE(IsInsideFolder("/u/Updates/a/b.deb", "u/Updates"));
}

TEST(UpdatesIniTest, ReadsWindowsStyleFilesAndSkipsNamesThatAreNotPlain) {
  std::vector<std::string> messages;
  // CRLF lines, ; comments, section names in any case and spaces around = are accepted. The ../x
  // name is skipped and the keys of other sections are ignored, all without a message.
  const DownloadedInstallers read = ReadUpdatesIni(
      "; remembered downloads\r\n[version]\r\nKelvra_Otpix = V1.0.0.2\r\n../x=V9.0.0.0\r\n"
      "[Other]\r\nKelvra_Tool=V5.0.0.0\r\n[PATH]\r\nKelvra_Otpix=/u/Updates/o.AppImage\r\n",
      "/u/Updates", messages);
  const DownloadedInstallers expected{{"Kelvra_Otpix", {"V1.0.0.2", "/u/Updates/o.AppImage"}}};
  EXPECT_EQ(read, expected);
  EXPECT_TRUE(messages.empty());
}

TEST(UpdatesIniTest, WrittenEntriesReadBackUnchanged) {
  const DownloadedInstallers installers{
      {"Kelvra_Otpix", {"V1.0.0.2", "/u/Updates/Kelvra_Otpix/o.AppImage"}},
      {"Kelvra_Reflash", {"V2.0.0.0", "/u/Updates/Kelvra_Reflash/r.deb"}},
  };
  std::vector<std::string> messages;
  EXPECT_EQ(ReadUpdatesIni(WriteUpdatesIni(installers), "/u/Updates", messages), installers);
  // Sections come out [Version] then [Path], with names in map order and a blank line between.
  EXPECT_EQ(WriteUpdatesIni(installers),
            "[Version]\nKelvra_Otpix=V1.0.0.2\nKelvra_Reflash=V2.0.0.0\n\n[Path]\n"
            "Kelvra_Otpix=/u/Updates/Kelvra_Otpix/o.AppImage\n"
            "Kelvra_Reflash=/u/Updates/Kelvra_Reflash/r.deb\n");
}

TEST(UpdatesIniTest, EntriesThatWouldNotReadBackAreNotWritten) {
  const DownloadedInstallers installers{
      {"Kelvra_Otpix", {"V1.0.0.2\r\n[Path]\nKelvra_Otpix=/etc/passwd", "/u/Updates/o"}},
      {"Kelvra_Tool", {"V1.0.0.0", " /u/Updates/t"}},
      {"a/b", {"V1.0.0.0", "/u/Updates/b"}},
      {"Kelvra_Reflash", {"V2.0.0.0", "/u/Updates/r.deb"}},
  };
  // A version holding a line break, a path starting with a space and a name with a slash are each
  // left out, so only Kelvra_Reflash is written.
  EXPECT_EQ(WriteUpdatesIni(installers),
            "[Version]\nKelvra_Reflash=V2.0.0.0\n\n[Path]\nKelvra_Reflash=/u/Updates/r.deb\n");
}

}  // namespace
}  // namespace otpix::webupdate
