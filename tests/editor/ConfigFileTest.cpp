/*
 * Tests saving and loading a configuration file, which holds a device ID line and a fuse string
 * line, each ending in CRLF. Loading checks the ID against the expected one and decodes the fuse
 * string into the panel's choices. A wrong ID, an unreadable fuse string or a missing file each
 * give one message box, return false and add no success line. A value that no choice of a field
 * holds still loads, but with a warning.
 */
#include <gtest/gtest.h>

#include "EditorTestSupport.h"
#include "base/AtomicFile.h"
#include "editor/ConfigFile.h"
#include "editor/EntryMessages.h"

namespace otpix::editor {
namespace {

using testing::EditorFixture;
using testing::kKsc432;
using testing::ReadWholeFile;
using Texts = std::vector<std::string>;

// Compared verbatim with the box text, so it must match the editor's wording character for
// character.
constexpr const char* kOtherIcMessage =
    "Unabled to load file!\nThe selected options are for a diffrent IC than \nthe currently "
    "selected IC.";

class ConfigFileTest : public ::testing::Test {
 protected:
  std::string PathOf(const char* name) { return folder.PathOf(name); }
  void WriteText(const char* name, const std::string& text) {
    ASSERT_TRUE(base::WriteFileAtomically(PathOf(name), text).Ok());
  }

  testing::TempFolder folder;
  // Each test gets a fresh editor over options.def, shown as a KSC432, whose fuse string has six
  // hex digits.
  EditorFixture f{"options.def", kKsc432, "KSC432"};
};

TEST_F(ConfigFileTest, SaveAndLoadRestoreEveryChoice) {
  f.Choose("Output Logic", "Active Low");
  f.Choose("Range", "R2");
  f.Choose("Mode", "Dycal");
  f.Choose("Sub Two", "Y");
  const std::string saved = f.editor.Box().Text();
  const std::string path = PathOf("KSC432.ksc");
  ASSERT_TRUE(f.editor.SaveConfiguration(path, "1901"));
  // The file is the given device ID, then the box's fuse string, each followed by CRLF.
  EXPECT_EQ(ReadWholeFile(path), "1901\r\n" + saved + "\r\n");

  // Resetting first proves that the loaded file, not the earlier choices, brings the selection
  // back.
  f.model().Reset();
  ASSERT_NE(f.editor.Box().Text(), saved);
  EXPECT_TRUE(f.editor.LoadConfiguration(path, "1901"));
  EXPECT_EQ(f.Shown("Output Logic"), "Active Low");
  EXPECT_EQ(f.Shown("Threshold Fast"), "F16");
  EXPECT_EQ(f.Shown("Sub Two"), "Y");
  EXPECT_EQ(f.editor.Box().Text(), saved);
  EXPECT_FALSE(f.editor.Box().Red());
  EXPECT_TRUE(f.ui.boxes.empty());
  EXPECT_EQ(f.ui.infoLines, (Texts{"File saved successfully", "File loaded successfully"}));
}

TEST_F(ConfigFileTest, FileOfAnotherChipVersionIsRefused) {
  // The file carries ID 030B while the load expects 030D, so it is refused before its fuse string
  // is read.
  WriteText("other.ksc", "030B\r\n000081\r\n");
  EXPECT_FALSE(f.editor.LoadConfiguration(PathOf("other.ksc"), "030D"));
  EXPECT_EQ(f.ui.BoxTexts(), Texts{kOtherIcMessage});
  EXPECT_EQ(f.ui.boxes[0].icon, BoxIcon::Error);
  EXPECT_EQ(f.Shown("Output Logic"), "Active High");
  EXPECT_TRUE(f.ui.infoLines.empty());
}

TEST_F(ConfigFileTest, UnusableFuseStringIsRefusedWithoutSuccessLine) {
  struct Case {
    const char* text;
    const char* message;
  };
  // A non-hex digit, four digits where KSC432 needs six, and a file with no fuse string line are
  // each refused with the same check value message.
  for (const Case& c :
       {Case{"1901\n00G081\n", kCheckValueMessage}, Case{"1901\r\n0081\r\n", kCheckValueMessage},
        Case{"1901", kCheckValueMessage}}) {
    f.ui.boxes.clear();
    // Choosing a non-default value first makes the reset after a failed load visible.
    f.Choose("Output Logic", "Active Low");
    WriteText("bad.ksc", c.text);
    EXPECT_FALSE(f.editor.LoadConfiguration(PathOf("bad.ksc"), "1901")) << c.text;
    EXPECT_EQ(f.ui.BoxTexts(), Texts{c.message}) << c.text;
    EXPECT_EQ(f.Shown("Output Logic"), "Active High") << c.text;  // the selection was reset
    EXPECT_TRUE(f.ui.infoLines.empty()) << c.text;
  }
}

TEST_F(ConfigFileTest, ValueNoFieldCanHoldLoadsTheClosestSelectionWithWarning) {
  // Bit 0 selects Active Low, while the other set bits give a value that no Threshold choice
  // holds; the load still returns true, with one warning box.
  WriteText("closest.ksc", "1901\r\n000031\r\n");  // Threshold has no choice for 11
  EXPECT_TRUE(f.editor.LoadConfiguration(PathOf("closest.ksc"), "1901"));
  EXPECT_EQ(f.ui.BoxTexts(), Texts{kClosestSelectionMessage});
  EXPECT_EQ(f.Shown("Output Logic"), "Active Low");
}

TEST_F(ConfigFileTest, MissingFileIsAnError) {
  EXPECT_FALSE(f.editor.LoadConfiguration(PathOf("none.ksc"), "1901"));
  ASSERT_EQ(f.ui.boxes.size(), 1u);
  EXPECT_EQ(f.ui.boxes[0].icon, BoxIcon::Error);
  EXPECT_TRUE(f.ui.infoLines.empty());
}

// Parsing accepts plain LF and a last line without a line break, while formatting always writes
// CRLF after each line.
TEST(ConfigFileText, TwoLinesWithCrLf) {
  EXPECT_EQ(FormatConfigurationFile({"030B", "08A02"}), "030B\r\n08A02\r\n");
  const ConfigurationFile file = ParseConfigurationFile("030B\n08A02");
  EXPECT_EQ(file.deviceId, "030B");
  EXPECT_EQ(file.fuseString, "08A02");
}

}  // namespace
}  // namespace otpix::editor
