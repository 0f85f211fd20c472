/*
 * Tests the Simple and Advanced modes of a chip whose definition has a special frame. Such a chip
 * starts in Simple mode with the panel disabled; toggling or switching to Advanced enables it.
 * Going back to Simple asks for confirmation only when an advanced field changed, keeps everything
 * on Cancel, and on OK resets those fields. A chip without the frame ignores mode switches.
 */
#include <gtest/gtest.h>

#include "EditorTestSupport.h"

namespace otpix::editor {
namespace {

using testing::EditorFixture;

// True only when every row's enabled flag and the labels match the wanted state and the silver
// lines show the opposite, so they show exactly while the panel is disabled.
bool AllRowsEnabled(EditorFixture& f, bool enabled) {
  for (const PanelRow& row : f.rows()) {
    if (row.enabled != enabled) return false;
  }
  return f.model().Panel().labelsEnabled == enabled && f.model().Panel().silverLines != enabled;
}

class ModeSwitchTest : public ::testing::Test {
 protected:
  EditorFixture f{"frame.def", {families::Family::KSC520, false, "KSC520"}, "KSC520"};
};

TEST_F(ModeSwitchTest, SpecialFrameChipStartsInSimpleModeWithThePanelDisabled) {
  EXPECT_TRUE(AllRowsEnabled(f, false));
  // The button names the mode it switches to, not the current one.
  EXPECT_STREQ(f.editor.Modes().ButtonCaption(), "Advanced Mode");
  f.editor.Modes().Toggle();
  EXPECT_TRUE(AllRowsEnabled(f, true));
  EXPECT_STREQ(f.editor.Modes().ButtonCaption(), "Simple Mode");
}

TEST_F(ModeSwitchTest, AlternativesKeepTheSimpleModePanelDisabled) {
  f.Choose("Advanced A", "On");  // as the special frame sets it
  EXPECT_EQ(f.Shown("Advanced B Wide"), "W0");
  EXPECT_TRUE(AllRowsEnabled(f, false));

  // The "Simple" menu item while Simple mode is on: the frame's choices stay, nothing is asked.
  EXPECT_TRUE(f.editor.Modes().SwitchToSimple());
  EXPECT_TRUE(f.ui.boxes.empty());
  EXPECT_EQ(f.Shown("Advanced A"), "On");
}

TEST_F(ModeSwitchTest, NeverHaltDisablesTheHaltTimeInAdvancedMode) {
  f.editor.Modes().SwitchToAdvanced();
  f.Choose("IIR Halt Selection", "Never Halt");
  EXPECT_FALSE(f.rows()[f.Row("IIR Halt Time")].enabled);
  f.Choose("IIR Halt Selection", "Halt");
  EXPECT_TRUE(f.rows()[f.Row("IIR Halt Time")].enabled);
}

TEST_F(ModeSwitchTest, BackToSimpleAsksOnlyWhenAdvancedFieldsChanged) {
  f.editor.Modes().SwitchToAdvanced();
  // Changing a field outside the advanced ones leaves nothing to confirm, so no box is shown.
  f.Choose("IIR Halt Time", "T2");  // not an advanced field
  EXPECT_TRUE(f.editor.Modes().SwitchToSimple());
  EXPECT_TRUE(f.ui.boxes.empty());

  f.editor.Modes().SwitchToAdvanced();
  f.Choose("Advanced A", "On");
  // The scripted answer makes the confirmation box return Cancel, which keeps Advanced mode and
  // the changed choice.
  f.ui.answers = {BoxAnswer::Cancel};
  EXPECT_FALSE(f.editor.Modes().SwitchToSimple());
  ASSERT_EQ(f.ui.boxes.size(), 1u);
  EXPECT_EQ(f.ui.boxes[0].text,
            "All changes made in the Advanced Mode section\nwill be reset to default if you "
            "continue.");
  EXPECT_EQ(f.ui.boxes[0].buttons, BoxButtons::OkCancel);
  EXPECT_TRUE(f.model().Panel().advancedMode);
  EXPECT_EQ(f.Shown("Advanced A"), "On");

  // With OK, the advanced fields and the last nine items return to zero, so the fuse string
  // becomes all zeros and the panel is disabled again.
  f.ui.answers = {BoxAnswer::Ok};
  EXPECT_TRUE(f.editor.Modes().SwitchToSimple());
  EXPECT_EQ(f.Shown("Advanced A"), "Off");
  EXPECT_EQ(f.Shown("IIR Halt Time"), "T1");  // the last nine items go back to zero
  EXPECT_EQ(f.editor.Box().Text(), "000000");
  EXPECT_TRUE(AllRowsEnabled(f, false));
}

// Reset leaves Advanced mode as well as clearing the choices.
TEST_F(ModeSwitchTest, ResetReturnsToSimpleMode) {
  f.editor.Modes().SwitchToAdvanced();
  f.Choose("Advanced A", "On");
  f.model().Reset();
  EXPECT_FALSE(f.model().Panel().advancedMode);
  EXPECT_TRUE(AllRowsEnabled(f, false));
  EXPECT_EQ(f.Shown("Advanced A"), "Off");
}

// options.def has no special frame, so switching to Advanced leaves the mode off and the labels
// enabled.
TEST(ModeSwitchPlainChip, ModeActionsDoNothing) {
  EditorFixture f("options.def", testing::kKsc432, "KSC432");
  f.editor.Modes().SwitchToAdvanced();
  EXPECT_FALSE(f.model().Panel().advancedMode);
  EXPECT_TRUE(f.model().Panel().labelsEnabled);
}

}  // namespace
}  // namespace otpix::editor
