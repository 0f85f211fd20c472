/*
 * Tests SettingsFile, which loads and saves the update tick boxes and stores the main-window width
 * in an ini file under Kelvra/Otpix. Each test uses its own folder named after the test, removed
 * before and after it runs. On first start, Load creates the folders and a file holding only the
 * width. The boolean cases show which texts read as true or false and when Load reports failure.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

#include "base/IniFile.h"
#include "workflows/UserSettings.h"

namespace otpix::workflows {
namespace {

class SettingsFileTest : public ::testing::Test {
 protected:
  // One folder per test, so tests running side by side never share a file.
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() /
      ("otpix-settings-" +
       std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  SettingsFile file{folder};
  void SetUp() override { std::filesystem::remove_all(folder); }
  void TearDown() override { std::filesystem::remove_all(folder); }
  // Writes the text as the whole file; the folder must exist first, which the loop below ensures.
  void WriteSettings(const std::string& text) { std::ofstream(file.Path()) << text; }
};

TEST_F(SettingsFileTest, FirstStartCreatesTheFoldersAndTheFileWithTheWidthOnly) {
  UserSettings settings;
  ASSERT_TRUE(file.Load(settings, 833));
  EXPECT_EQ(file.Path(), folder / "Kelvra" / "Otpix" / "Otpix.ini");
  const auto written = base::IniFile::Load(file.Path());
  ASSERT_TRUE(written);
  EXPECT_EQ(written->Value("MainForm", "Width"), "833");
  EXPECT_FALSE(written->Value("MainForm", "Updates"));
  EXPECT_FALSE(settings.dontShowUpdates);
  EXPECT_FALSE(settings.onlyMainUpdates);
}

TEST_F(SettingsFileTest, ValuesAndDefaultsFollowTheBooleanRule) {
  struct Case {
    std::string text;
    bool ok, dontShow, onlyMain;
  };
  // A missing Updates reads as false and a missing Updates1 as true. Section and key names match
  // in any case, and -1, 7 and TRUE read as true. A value such as "yes" makes Load return false;
  // Updates=-1 before it still reads as true, but Updates=yes leaves both values false.
  for (const Case& c : {Case{"[MainForm]\n", true, false, true},
                        Case{"[MainForm]\nUpdates=-1\nUpdates1=0\n", true, true, false},
                        Case{"[mainform]\nupdates=TRUE\nUpdates1=false\n", true, true, false},
                        Case{"[MainForm]\nUpdates=7\n", true, true, true},
                        Case{"[MainForm]\nUpdates=-1\nUpdates1=yes\n", false, true, false},
                        Case{"[MainForm]\nUpdates=yes\n", false, false, false}}) {
    SCOPED_TRACE(c.text);
    std::filesystem::create_directories(file.Path().parent_path());
    WriteSettings(c.text);
    UserSettings settings;
    EXPECT_EQ(file.Load(settings, 833), c.ok);
    EXPECT_EQ(settings.dontShowUpdates, c.dontShow);
    EXPECT_EQ(settings.onlyMainUpdates, c.onlyMain);
  }
}

TEST_F(SettingsFileTest, SavedTickBoxesReadBackAndKeepTheWidth) {
  UserSettings settings;
  ASSERT_TRUE(file.Load(settings, 900));
  // Loading again with width 1 still finds 900, written by the first Load.
  ASSERT_TRUE(file.Save({.dontShowUpdates = true, .onlyMainUpdates = false}));
  UserSettings read{.dontShowUpdates = false, .onlyMainUpdates = true};
  ASSERT_TRUE(file.Load(read, 1));
  EXPECT_TRUE(read.dontShowUpdates);
  EXPECT_FALSE(read.onlyMainUpdates);
  EXPECT_EQ(base::IniFile::Load(file.Path())->Value("MainForm", "Width"), "900");
}

}  // namespace
}  // namespace otpix::workflows
