/*
 * Tests how a hex fuse string typed into the editor's box becomes selections in the option model,
 * mostly through an EditorFixture built on options.def or late-dependee.def with the KSC432
 * family. Text passes the box's hex check first, then SetSelection decodes it item by item. The
 * tests read back each row's shown caption, the text recomposed into the box, the message boxes
 * the scripted UI recorded, the selectionsApplied count and the manual timer. A differing result
 * warns with kClosestSelectionMessage, bad width or non-hex text errors with kCheckValueMessage,
 * and a dependant change found while decoding defers one more run by 200 ms.
 */
#include <gtest/gtest.h>

#include "EditorTestSupport.h"
#include "editor/EntryMessages.h"

namespace otpix::editor {
namespace {

using testing::EditorFixture;
using testing::kKsc432;
using Texts = std::vector<std::string>;

// Typing "0010f1" leaves "0010F1" in the box, so the box upper-cases what it keeps. The decode
// recomposes to exactly the typed value, so no box is shown, the selection is applied once and no
// timer is armed.
TEST(SetSelection, TypedValueSelectsMatchingChoicesWithoutWarning) {
  EditorFixture f("options.def", kKsc432, "KSC432");
  // Range R2 brings "Threshold Fast", whose F16 (11) is then decoded; Gain G3; Active Low.
  EXPECT_TRUE(f.Type("0010f1"));
  EXPECT_EQ(f.Shown("Range"), "R2");
  EXPECT_EQ(f.Shown("Threshold Fast"), "F16");
  EXPECT_EQ(f.Shown("Gain"), "G3");
  EXPECT_EQ(f.Shown("Output Logic"), "Active Low");
  EXPECT_EQ(f.editor.Box().Text(), "0010F1");
  EXPECT_FALSE(f.editor.Box().Red());
  EXPECT_TRUE(f.ui.boxes.empty());
  EXPECT_EQ(f.events.selectionsApplied, 1);
  EXPECT_EQ(f.timer.pending, nullptr);
}

TEST(SetSelection, UnmatchedBitsKeepTheClosestSelectionAndWarn) {
  EditorFixture f("options.def", kKsc432, "KSC432");
  f.model().FDependantChange = false;
  // Threshold has no choice for 11 and keeps "2"; bit 20 belongs to no item.
  EXPECT_TRUE(f.Type("1000F0"));
  EXPECT_EQ(f.Shown("Threshold"), "2");
  EXPECT_EQ(f.Shown("Gain"), "G3");
  // Worked: 0x1000F0 loses bit 20 (0x100000) because no item owns it, and the Threshold bits 4 and
  // 5 (0x30) come back as zeros, so 0xF0 becomes 0xC0.
  EXPECT_EQ(f.editor.Box().Text(), "0000C0");
  EXPECT_EQ(f.ui.BoxTexts(), Texts{kClosestSelectionMessage});
  EXPECT_EQ(f.ui.boxes[0].icon, BoxIcon::Warning);
  EXPECT_EQ(f.events.selectionsApplied, 1);

  // With ManualSet the same differing text is applied again, but no second message box appears.
  f.editor.Entry().ManualSet = true;  // the match workflow: no warning
  EXPECT_TRUE(f.Type("1000F0"));
  EXPECT_EQ(f.ui.boxes.size(), 1u);
  EXPECT_EQ(f.events.selectionsApplied, 2);
}

TEST(SetSelection, GreyedOutItemsTakeTheirFirstChoice) {
  EditorFixture f("options.def", kKsc432, "KSC432");
  EXPECT_TRUE(f.Type("004080"));  // bit 14 is the greyed-out "Spare"
  EXPECT_EQ(f.Shown("Spare"), "Off");
  // Bit 14 (0x4000) is gone from the recomposed text because the greyed-out item is forced to its
  // first choice.
  EXPECT_EQ(f.editor.Box().Text(), "000080");
}

TEST(SetSelection, WrongWidthIsRefusedAndTheSelectionReset) {
  // Five, seven and zero digits all miss the six-digit width, so each one is refused.
  for (const char* typed : {"00008", "0000800", ""}) {
    EditorFixture f("options.def", kKsc432, "KSC432");
    f.Choose("Output Logic", "Active Low");
    f.editor.Box().SetText(typed);
    // Anything recorded while setting up or setting the text is cleared, so the check sees only
    // what SetSelection reports.
    f.ui.boxes.clear();
    EXPECT_FALSE(f.editor.Entry().SetSelection()) << typed;
    EXPECT_EQ(f.ui.BoxTexts(), Texts{kCheckValueMessage}) << typed;
    EXPECT_EQ(f.ui.boxes[0].icon, BoxIcon::Error);
    // The refusal resets the selection, so the earlier Active Low is undone and the box shows the
    // reset composition.
    EXPECT_EQ(f.Shown("Output Logic"), "Active High") << typed;
    EXPECT_EQ(f.editor.Box().Text(), "000080") << typed;
    EXPECT_EQ(f.events.selectionsApplied, 0);
  }
}

// No device definition is loaded here. The box refuses "zz" and SetSelection refuses too, each
// with its own message, and the panel gets no rows.
TEST(SetSelection, BeforeADeviceIsSelectedRefusalsChangeNothing) {
  devicedata::TDeviceDefinition definition;
  testing::ScriptedUi ui;
  testing::ManualTimer timer;
  EditorEvents events;
  ConfigurationEditor editor(definition, ui, timer, events);
  EXPECT_FALSE(editor.Box().SetText("zz"));
  EXPECT_FALSE(editor.Entry().SetSelection());
  EXPECT_EQ(ui.BoxTexts(), (Texts{kCheckValueMessage, kCheckValueMessage}));
  EXPECT_TRUE(editor.Model().Panel().rows.empty());
}

TEST(SetSelection, NonHexTextInTheBoxIsRefusedAtOnce) {
  EditorFixture f("options.def", kKsc432, "KSC432");
  f.Choose("Output Logic", "Active Low");
  // The space makes the box refuse the text straight away. The refusal also resets the earlier
  // choice of Output Logic.
  EXPECT_FALSE(f.editor.Box().SetText("12 4"));
  EXPECT_EQ(f.ui.BoxTexts(), Texts{kCheckValueMessage});
  EXPECT_EQ(f.Shown("Output Logic"), "Active High");
  EXPECT_TRUE(f.editor.Box().SetText(""));  // an empty box is no error
}

// In late-dependee.def, Range is decoded after Threshold. On the first pass 11 cannot be placed,
// so the typed text is put back, nothing is applied, no message is shown and one 200 ms timer is
// armed.
TEST(SetSelection, DependantChangedWhileDecodingRunsOnce200MsLater) {
  EditorFixture f("late-dependee.def", kKsc432, "KSC432");
  // 04:05 = 11 is not a choice of "Threshold" until Range (decoded after it) turns R1.
  EXPECT_TRUE(f.Type("000830"));
  EXPECT_EQ(f.editor.Box().Text(), "000830");  // the typed text is put back
  EXPECT_TRUE(f.ui.boxes.empty());
  EXPECT_EQ(f.events.selectionsApplied, 0);
  ASSERT_NE(f.timer.pending, nullptr);
  EXPECT_EQ(f.timer.pendingDelay, std::chrono::milliseconds(200));
  EXPECT_FALSE(f.model().FDependantChange);

  // The deferred run decodes again with Range already R1, so the value now fits. It applies once
  // and does not arm the timer again.
  f.timer.Fire();
  EXPECT_EQ(f.Shown("Threshold Wide"), "16");
  EXPECT_EQ(f.editor.Box().Text(), "000830");
  EXPECT_TRUE(f.ui.boxes.empty());
  EXPECT_EQ(f.events.selectionsApplied, 1);
  EXPECT_EQ(f.timer.pending, nullptr);  // the timer runs at most once per action
}

TEST(SetSelection, SecondRunStillDifferingWarns) {
  EditorFixture f("late-dependee.def", kKsc432, "KSC432");
  // 0xC30 has bit 10 (0x400) set, which no item owns, so even the second run recomposes to
  // "000830", and only that run warns.
  EXPECT_TRUE(f.Type("000C30"));  // bit 10 belongs to no item
  f.timer.Fire();
  EXPECT_EQ(f.editor.Box().Text(), "000830");
  EXPECT_EQ(f.ui.BoxTexts(), Texts{kClosestSelectionMessage});
  EXPECT_EQ(f.timer.pending, nullptr);
}

TEST(SetSelection, BoxTurnsRedWhileTheTypedTextIsNotTheSelection) {
  EditorFixture f("options.def", kKsc432, "KSC432");
  // Red means the box text differs from the current composition: "0000C0" is not the default
  // "000080", while "000080" is.
  f.editor.Box().SetText("0000C0");
  f.editor.Box().UpdateColour();
  EXPECT_TRUE(f.editor.Box().Red());
  f.editor.Box().SetText("000080");
  f.editor.Box().UpdateColour();
  EXPECT_FALSE(f.editor.Box().Red());
}

// The part-number update (and with it the KSC510 note) runs once per change of the box text.
TEST(SetSelection, TheBoxReportsEveryChangeOfItsTextOnce) {
  // The box is tested alone, with only a scripted UI and two handlers counting what it reports.
  testing::ScriptedUi ui;
  FuseStringBox box(ui);
  std::vector<std::string> accepted;
  int refused = 0;
  box.SetAcceptedHandler([&](const std::string& text) { accepted.push_back(text); });
  box.SetRefusedHandler([&] { ++refused; });
  // Trace: "" matches the starting text and is not reported; "12" is accepted; a repeated "12" is
  // not; "1a" is accepted as "1A", so the "1A" after it is no change; "" is accepted once; "zz" is
  // refused with one message, and "ZZ" after it raises no second refusal.
  for (const char* text : {"", "12", "12", "1a", "1A", "", "", "zz", "ZZ"}) box.SetText(text);
  EXPECT_EQ(accepted, (std::vector<std::string>{"12", "1A", ""}));
  EXPECT_EQ(refused, 1);
  EXPECT_EQ(ui.BoxTexts(), Texts{kCheckValueMessage});
}

TEST(SetSelection, KeyFilterPassesHexDigitsInUpperCase) {
  struct Case {
    char key;
    std::optional<char> result;
  };
  for (const Case& c : {Case{'a', 'A'}, Case{'F', 'F'}, Case{'7', '7'}, Case{'g', std::nullopt},
                        Case{' ', std::nullopt}, Case{'\b', '\b'}, Case{0x16, char{0x16}}}) {
    // Lower-case hex letters come back upper case, and digits and upper-case letters pass
    // unchanged. Non-hex printable keys such as 'g' and space give nullopt, while backspace and
    // the control code 0x16 pass through as they are.
    EXPECT_EQ(FuseStringBox::FilterKey(c.key), c.result) << int{c.key};
  }
}

}  // namespace
}  // namespace otpix::editor
