/*
 * Tests the state behind the device selection window without a real window. SelectionSearchBox
 * completes typed text from a fixed entry list, moves through that list with the arrow keys, and
 * returns a chip button on Enter or Pick. SelectionWindowState enables the chip buttons and the
 * search box together and keeps the group, text and choice for the next showing. The Type helper
 * passes each key to Press first, then hands the edited text back through TextChanged.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "workflows/SelectionWindowState.h"

namespace otpix::workflows {
namespace {

// What the user does in the search box: a typed character replaces the selected completion, as
// a text box does, and Backspace removes the selection or the character before the caret.
void Type(SelectionSearchBox& box, std::string_view keys) {
  for (const char key : keys) {
    if (key == '\b') {
      static_cast<void>(box.Press(SearchKey::Backspace));
      // Backspace drops the selected part if there is one; otherwise it drops the character before
      // the caret. For example, "KSC53" with the caret at 5 and nothing selected keeps 4
      // characters. At position 0 nothing is removed, so the subtraction never wraps.
      const std::size_t keep = box.SelectionLength() > 0 || box.SelectionStart() == 0
                                   ? box.SelectionStart()
                                   : box.SelectionStart() - 1;
      box.TextChanged(box.Text().substr(0, keep));
    } else {
      static_cast<void>(box.Press(SearchKey::Other));
      // The typed key replaces everything from the selection start onward, so "KSC530" with "0"
      // selected from 5 becomes "KSC53" plus the key.
      box.TextChanged(box.Text().substr(0, box.SelectionStart()) + key);
    }
  }
}

struct TypingCase {
  const char* name;
  const char* keys;  // '\b' is Backspace
  const char* text;
  std::size_t selectionStart;
  std::size_t selectionLength;
  int entry;  // -1: no entry
};

void PrintTo(const TypingCase& c, std::ostream* out) {
  *out << c.name;
}

class SearchBoxTyping : public ::testing::TestWithParam<TypingCase> {};

TEST_P(SearchBoxTyping, CompletesFromTheFirstEntryThatBeginsWithTheText) {
  const TypingCase& c = GetParam();
  SelectionSearchBox box;
  Type(box, c.keys);
  EXPECT_EQ(box.Text(), c.text);
  EXPECT_EQ(box.SelectionStart(), c.selectionStart);
  EXPECT_EQ(box.SelectionLength(), c.selectionLength);
  // CurrentEntry is an optional; an entry of -1 expects it to be empty.
  EXPECT_EQ(box.CurrentEntry().has_value(), c.entry >= 0);
  if (c.entry >= 0) {
    EXPECT_EQ(box.CurrentEntry(), static_cast<std::size_t>(c.entry));
  }
  EXPECT_TRUE(box.ListOpen());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SearchBoxTyping,
    ::testing::Values(TypingCase{"LowerCaseKsc53", "ksc53", "KSC530", 5, 1, 9},
                      TypingCase{"BackspaceDoesNotCompleteAgain", "ksc53\b", "KSC53", 5, 0, -1},
                      TypingCase{"TypingAfterBackspaceCompletes", "ksc53\b0", "KSC530", 6, 0, 9},
                      TypingCase{"OneLetter", "k", "KSC410", 1, 5, 0},
                      TypingCase{"FirstOfSeveral", "KSC42", "KSC420", 5, 1, 5},
                      TypingCase{"WholeName", "KSC420C", "KSC420C", 7, 0, 6},
                      TypingCase{"OverwritingTheCompletion", "KSC528", "KSC528", 6, 0, 13},
                      TypingCase{"NoEntryBeginsSo", "KSC56", "KSC56", 5, 0, -1},
                      TypingCase{"NotAChipName", "x", "x", 1, 0, -1},
                      TypingCase{"EmptiedByBackspace", "k\b\b", "", 0, 0, -1}),
    [](const auto& info) { return std::string(info.param.name); });

struct EnterCase {
  const char* keys;
  const char* device;  // nullptr: nothing is chosen
};

TEST(SearchBox, EnterChoosesTheButtonTheTextNames) {
  // Enter chooses the button that the text names, which may carry another device: "KSC528" chooses
  // KSC526, and "vxt601" chooses KSC414. Text naming no entry, or text emptied by Backspace,
  // chooses nothing.
  const EnterCase cases[] = {
      {"KSC528", "KSC526"}, {"ksc420", "KSC420D"}, {"ksc63", "KSC630"}, {"KSC930", "KSC930DB"},
      {"KSC560", "KSC560"}, {"vxt601", "KSC414"},  {"KSC999", nullptr}, {"KSC53\b\b", nullptr},
  };
  for (const EnterCase& c : cases) {
    SCOPED_TRACE(c.keys);
    SelectionSearchBox box;
    Type(box, c.keys);
    const families::ChipButton* chosen = box.Press(SearchKey::Enter);
    if (c.device == nullptr) {
      EXPECT_EQ(chosen, nullptr);
    } else {
      ASSERT_NE(chosen, nullptr);
      EXPECT_EQ(chosen->device, c.device);
    }
  }
}

TEST(SearchBox, ArrowKeysMoveThroughTheListWithoutChoosing) {
  SelectionSearchBox box;
  // Down from an empty box moves to the first entry and puts its whole name in the box, selected;
  // Up at entry 0 stays at 0.
  EXPECT_EQ(box.Press(SearchKey::Down), nullptr);
  EXPECT_EQ(box.Text(), "KSC410");
  EXPECT_EQ(box.Press(SearchKey::Down), nullptr);
  EXPECT_EQ(box.Text(), "KSC412");
  EXPECT_EQ(box.SelectionLength(), 6u);
  EXPECT_EQ(box.Press(SearchKey::Up), nullptr);
  EXPECT_EQ(box.Press(SearchKey::Up), nullptr);
  EXPECT_EQ(box.CurrentEntry(), 0u);
  EXPECT_TRUE(box.ListOpen());

  Type(box, "KSC63");
  // At the last entry beginning with the text, Down leaves the text unchanged.
  EXPECT_EQ(box.Press(SearchKey::Down), nullptr);
  EXPECT_EQ(box.Text(), "KSC630");  // the last entry stays
  const families::ChipButton* chosen = box.Press(SearchKey::Enter);
  ASSERT_NE(chosen, nullptr);
  EXPECT_EQ(chosen->device, "KSC630");
}

TEST(SearchBox, PickingAnEntryChoosesIt) {
  SelectionSearchBox box;
  // Entry 13 shows "KSC528", but its button's device is KSC526; an index past the end returns
  // nullptr and keeps the text.
  const families::ChipButton* chosen = box.Pick(13);
  ASSERT_NE(chosen, nullptr);
  EXPECT_EQ(box.Text(), "KSC528");
  EXPECT_EQ(chosen->device, "KSC526");
  EXPECT_EQ(box.Pick(families::SearchBoxEntries().size()), nullptr);
  EXPECT_EQ(box.Text(), "KSC528");
}

TEST(SelectionWindow, ToolStateSwitchesChipsAndSearchBoxTogether) {
  SelectionWindowState window;
  const families::ChipButton* ksc412 = families::FindChipButton("KSC412");
  const families::ChipButton* saa = families::FindChipButton("420SAA");
  ASSERT_NE(ksc412, nullptr);
  ASSERT_NE(saa, nullptr);
  // Until EnableICs is called, the search box is disabled and Choose refuses a button, leaving the
  // file name empty.
  EXPECT_FALSE(window.SearchBoxEnabled());
  EXPECT_FALSE(window.Choose(ksc412));
  EXPECT_EQ(window.SelectedFileName(), "");

  window.EnableICs();
  for (const families::ChipButton& button : families::ChipButtons()) {
    EXPECT_TRUE(window.ButtonEnabled(button)) << button.name;
  }
  EXPECT_TRUE(window.SearchBoxEnabled());

  window.DisableICs();
  EXPECT_FALSE(window.SearchBoxEnabled());
  EXPECT_FALSE(window.ButtonEnabled(*ksc412));
  EXPECT_FALSE(window.ButtonEnabled(*families::FindChipButton("KSC630")));
  // The 420SAA button stays enabled through DisableICs.
  EXPECT_TRUE(window.ButtonEnabled(*saa));  // never switched by the tool state
}

TEST(SelectionWindow, KeepsGroupSearchTextAndChoiceForTheNextShowing) {
  SelectionWindowState window;
  EXPECT_EQ(window.Group(), families::ChipGroup::OneChannel);
  window.EnableICs();
  window.ClickGroup(families::ChipGroup::TwoChannels);
  Type(window.SearchBox(), "ksc93");
  EXPECT_TRUE(window.Choose(window.SearchBox().Press(SearchKey::Enter)));
  EXPECT_FALSE(window.Choose(nullptr));  // a name without a button does nothing

  EXPECT_EQ(window.SelectedFileName(), "KSC930DB");
  EXPECT_EQ(window.Group(), families::ChipGroup::TwoChannels);
  EXPECT_EQ(window.SearchBox().Text(), "KSC930");
  // After a choice the list is closed, while the group and text stay for the next showing.
  EXPECT_FALSE(window.SearchBox().ListOpen());
}

}  // namespace
}  // namespace otpix::workflows
