#include <gtest/gtest.h>

#include "EditorTestSupport.h"
#include "editor/FuseBits.h"
#include "tests/support/ShownIsBurned.h"

namespace otpix::editor {
namespace {

using testing::EditorFixture;
using testing::kKsc432;
using Titles = std::vector<std::string>;

class OptionModelTest : public ::testing::Test {
 protected:
  EditorFixture f{"options.def", kKsc432, "KSC432"};
};

TEST_F(OptionModelTest, PanelShowsEveryItemAtItsDefault) {
  EXPECT_EQ(f.Titles(),
            (Titles{"Output Logic", "Range", "Threshold", "Gain", "Spare", "Mode", "Sub One"}));
  EXPECT_EQ(f.Shown("Threshold"), "2");
  EXPECT_FALSE(f.rows()[f.Row("Spare")].enabled);  // greyed out, its choice still shown
  EXPECT_EQ(f.Shown("Spare"), "Off");
  // Only the fixed bit 7 is set.
  EXPECT_EQ(f.editor.Box().Text(), "000080");
  EXPECT_EQ(f.editor.Box().Label(), "(000080)");
}

TEST_F(OptionModelTest, FixedBitsOverrideItemsAndGreyedItemsContributeNothing) {
  f.Choose("Gain", "G1");  // bits 07:06 = 01, but bit 7 is fixed at 1
  f.definition.List[static_cast<std::size_t>(f.Row("Spare"))].Selected = 1;
  const std::string bits = f.model().ComposeFuseBits();
  ASSERT_EQ(bits.size(), 32u);
  EXPECT_EQ(bits.substr(32 - 15), "000000011000000");  // bits 14..0: 14 stays clear
  EXPECT_EQ(f.editor.Box().Text(), "0000C0");
}

TEST_F(OptionModelTest, DependeeChangeReplacesTheAlternativeInPlace) {
  f.Choose("Threshold", "8");
  f.Choose("Range", "R1");  // same alternative: the drop-down keeps its index
  EXPECT_EQ(f.Shown("Threshold"), "8");
  EXPECT_TRUE(f.model().FDependantChange);

  f.Choose("Range", "R2");  // "SET 3;" forces the fourth choice and the pass starts over
  const auto& threshold = f.items()[static_cast<std::size_t>(f.Row("Threshold Fast"))];
  EXPECT_EQ(threshold.OptionTitles, (Titles{"F2", "F4", "F8", "F16"}));
  EXPECT_EQ(threshold.Dependant, (Titles{"11:12=10"}));
  EXPECT_EQ(threshold.Selected, 3);
  EXPECT_EQ(f.editor.Box().Text(), "0010B0");  // bit 12, bits 5..4 and the fixed bit 7
}

TEST_F(OptionModelTest, DependantWithoutAlternativeIsRemovedAndComesBack) {
  f.Choose("Output Logic", "Active Low");
  f.Choose("Range", "R3");  // no alternative for 11: re-parsed with 11:12=11
  EXPECT_EQ(f.Titles(), (Titles{"Output Logic", "Range", "Gain", "Spare", "Mode", "Sub One"}));
  EXPECT_EQ(f.Shown("Range"), "R3");

  f.Choose("Range", "R0");
  EXPECT_EQ(f.Titles(),
            (Titles{"Output Logic", "Range", "Threshold", "Gain", "Spare", "Mode", "Sub One"}));
  EXPECT_EQ(f.Shown("Output Logic"), "Active Low");
  EXPECT_EQ(f.rows().size(), f.items().size());
}

TEST_F(OptionModelTest, JumpReplacesTheSubBlockAndKeepsTheMainBlock) {
  f.Choose("Output Logic", "Active Low");
  const int rebuildsBefore = f.events.rebuilds;
  f.Choose("Mode", "Dycal");
  EXPECT_EQ(f.Titles(),
            (Titles{"Output Logic", "Range", "Threshold", "Gain", "Spare", "Mode", "Sub Two"}));
  EXPECT_GT(f.events.rebuilds, rebuildsBefore);
  EXPECT_EQ(f.Shown("Output Logic"), "Active Low");
  EXPECT_EQ(f.Shown("Mode"), "Dycal");

  f.Choose("Sub Two", "Z");
  const std::string bits = f.model().ComposeFuseBits();
  EXPECT_EQ(bits.substr(32 - 11, 3), "101");  // bits 10..9 = Z, bit 8 = Dycal
  EXPECT_EQ(bits.back(), '1');                // Active Low
  EXPECT_EQ(f.editor.Box().Text(), f.model().FuseString());
  f.Choose("Mode", "Normal");
  EXPECT_EQ(f.Titles().back(), "Sub One");
}

TEST(OptionModelAlternatives, GreyedOutAlternativeShowsItsFirstChoiceDisabled) {
  EditorFixture f("late-dependee.def", kKsc432, "KSC432");
  f.Choose("Range", "R1");
  f.Choose("Threshold Wide", "16");
  EXPECT_EQ(f.editor.Box().Text(), "000830");
  f.Choose("Range", "R2");
  const int row = f.Row("Threshold Off");
  EXPECT_FALSE(f.rows()[static_cast<std::size_t>(row)].enabled);
  EXPECT_FALSE(f.items()[static_cast<std::size_t>(row)].Enabled);
  EXPECT_EQ(f.Shown("Threshold Off"), "2");
  EXPECT_EQ(f.editor.Box().Text(), "001000");  // the greyed-out field contributes nothing
}

// A dependant listed above its dependee takes the choice its new alternative shows, as one
// listed below does: greyed out it selects its first choice, and back it shows that one.
TEST(OptionModelAlternatives, ADependantAboveItsDependeeSelectsWhatItShows) {
  EditorFixture f("late-dependee.def", kKsc432, "KSC432");
  f.Choose("Threshold", "4");
  f.Choose("Range", "R2");
  EXPECT_EQ(testsupport::ShownIsBurnedProblem(f.editor), std::nullopt);
  f.Choose("Range", "R0");
  EXPECT_EQ(testsupport::ShownIsBurnedProblem(f.editor), std::nullopt);
  EXPECT_EQ(f.Shown("Threshold"), "2");
  EXPECT_EQ(f.editor.Box().Text(), "000000");
}

// The dependant's forced re-parse of the main block follows only all-zero jumps; the panel
// rebuild then brings in the sub-block of the selected non-zero jump again.
TEST(OptionModelJumps, ForcedReParseKeepsTheSelectedSubBlock) {
  EditorFixture f("jump-first.def", kKsc432, "KSC432");
  f.Choose("Mode", "Dycal");
  EXPECT_EQ(f.Titles(), (Titles{"Mode", "Range", "Threshold", "Sub Two"}));
  f.Choose("Range", "R1");  // no alternative for 01: the dependant goes
  EXPECT_EQ(f.Titles(), (Titles{"Mode", "Range", "Sub Two"}));
  EXPECT_EQ(f.Shown("Mode"), "Dycal");
  EXPECT_EQ(f.rows().size(), f.items().size());
}

// A fuzz finding: the sub-blocks' items begin with the same caption, and the panel used to keep
// the first one's title and captions after the jump to the second.
TEST(OptionModelJumps, ASubBlockWithTheSameFirstCaptionIsShownAsItIs) {
  EditorFixture f("same-first-caption.def", kKsc432, "KSC432");
  f.Choose("Mode", "Dycal");
  EXPECT_EQ(f.Titles(), (Titles{"Mode", "Dycal Timing"}));
  EXPECT_EQ(f.rows().back().captions, (std::vector<std::string>{"Long", "Short", "Slow"}));
  EXPECT_EQ(testsupport::ShownIsBurnedProblem(f.editor), std::nullopt);
  f.Choose("Dycal Timing", "Slow");
  EXPECT_EQ(f.editor.Box().Text(), "000700");  // bits 10..9 = Slow, bit 8 = Dycal
}

// A pass over fields whose SET lines force each other would never settle, or leave a drop-down
// showing one choice while another is burned: such a definition does not load.
TEST(OptionModelAlternatives, SetLinesThatForceEachOtherAreRefusedAtLoad) {
  const std::string text = testing::ReadFixture("set-cycle.def");
  devicedata::TDeviceDefinition definition;
  EXPECT_FALSE(definition.LoadDefinitionText(
      "set-cycle", {reinterpret_cast<const unsigned char*>(text.data()), text.size()}));
  ASSERT_TRUE(definition.FLoadError);
  EXPECT_EQ(definition.FLoadError->Text(),
            "Device definition 'set-cycle', line 22: the field 01:01 and its dependant 00:00 "
            "depend on each other");
}

TEST_F(OptionModelTest, ResetReturnsEveryChoiceToItsDefaultUnlessBusy) {
  f.Choose("Output Logic", "Active Low");
  f.Choose("Mode", "Dycal");
  f.model().busy = true;
  f.model().Reset();
  EXPECT_EQ(f.Shown("Output Logic"), "Active Low");

  f.model().busy = false;
  f.model().Reset();
  EXPECT_EQ(f.Shown("Output Logic"), "Active High");
  EXPECT_EQ(f.Titles().back(), "Sub One");
  EXPECT_EQ(f.editor.Box().Text(), "000080");
}

TEST_F(OptionModelTest, SetComboIndexActsOnlyOnAnotherCaption) {
  EXPECT_FALSE(f.model().SetComboIndex(f.Row("Gain"), "G9"));
  EXPECT_FALSE(f.model().SetComboIndex(99, "G1"));
  f.editor.Box().SetText("123");  // a pass would write the box again
  EXPECT_TRUE(f.model().SetComboIndex(f.Row("Gain"), "G0"));
  EXPECT_EQ(f.editor.Box().Text(), "123");
}

TEST(FuseBitsTest, FieldValueAndFindOptionByValue) {
  devicedata::TItem item;
  item.FromFuse = 4;
  item.ToFuse = 5;
  item.OptionData = {"00", "01", "10"};
  const std::string bits = std::string(26, '0') + "100000";  // bit 5 set
  EXPECT_EQ(FieldValue(bits, item), 2u);
  EXPECT_EQ(FindOptionByValue(item, 2), 2);
  EXPECT_EQ(FindOptionByValue(item, 3), std::nullopt);  // no choice: the closest selection
  EXPECT_EQ(FindOptionByValue(item, 4), std::nullopt);  // does not fit two bits
}

}  // namespace
}  // namespace otpix::editor
