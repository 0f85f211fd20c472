/*
 * Tests of ParseBlock on the KSCTEST fixture after a first parse. They cover which items appear
 * and how their fields are filled, dependee declarations and fixed bits, and which alternative a
 * forced condition picks. They also check how selections and FBackupList carry over when a block
 * is re-parsed or jumped to, and that a malformed forced condition is refused. Each test starts
 * from a freshly parsed definition.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "DefinitionTestSupport.h"

namespace otpix::devicedata::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

std::vector<int> Selections(const std::vector<TItem>& items) {
  std::vector<int> selections;
  for (const auto& item : items) selections.push_back(item.Selected);
  return selections;
}

// Returns the first item with that title, and throws so a missing title fails the test instead of
// reading a bad reference.
const TItem& ItemTitled(const std::vector<TItem>& items, std::string_view title) {
  for (const auto& item : items) {
    if (item.Title == title) return item;
  }
  throw std::runtime_error("no item " + std::string(title));
}

class ParseBlockTest : public ::testing::Test {
 protected:
  // Parsed anew for every test, so changes to selections or flags do not leak between tests.
  TDeviceDefinition definition = FirstParse("KSCTEST", ReadFixture("KSCTEST.def"));
};

TEST_F(ParseBlockTest, FirstParseFollowsDefaultJumpAndSkipsAlternativesNotTaken) {
  // "\xB1" is split from "2" because a hex escape would otherwise take the "2" in as well. "Mode"
  // defaults to "Normal", which jumps to [SUB1], so "Normal timing" appears and [SUB2]'s item does
  // not.
  EXPECT_THAT(Titles(definition.List), ElementsAre("Mode", "Output Logic",
                                                   "Gain \xB1"
                                                   "2 dB",
                                                   "Threshold", "Version", "Sensitivity switch",
                                                   "Low sensitivity", "Normal timing"));
  // Each item starts at its first all-zero choice; a list without one starts at choice 0.
  EXPECT_THAT(Selections(definition.List), ElementsAre(0, 0, 0, 0, 0, 0, 0, 0));
  EXPECT_TRUE(definition.FUpdateRequired);  // nothing to compare with after a first parse
}

TEST_F(ParseBlockTest, ItemFieldsComeFromTheirLines) {
  const auto& mode = definition.List[0];
  EXPECT_EQ(mode.Heading, "<[SUB0]");
  EXPECT_EQ(mode.FromFuse, 0);
  EXPECT_THAT(mode.OptionTitles, ElementsAre("Normal", "Dycal"));
  EXPECT_THAT(mode.OptionData, ElementsAre("0", "1"));
  EXPECT_THAT(mode.OptionGoto, ElementsAre("[SUB1]", "[SUB2]"));

  const auto& threshold = ItemTitled(definition.List, "Threshold");
  EXPECT_EQ(threshold.FromFuse, 4);
  EXPECT_EQ(threshold.ToFuse, 5);
  // "Threshold" appears only for these three values of field 11:12.
  EXPECT_THAT(threshold.Dependant, ElementsAre("11:12=00", "11:12=01", "11:12=10"));
  // OptionGoto has one entry per choice, and it is empty where a choice jumps nowhere.
  EXPECT_THAT(threshold.OptionGoto, ElementsAre("", "", "", ""));

  const auto& timing = definition.List.back();
  EXPECT_EQ(timing.Heading, "<[SUB1]");
  EXPECT_THAT(timing.OptionData, ElementsAre("01", "10"));
  EXPECT_FALSE(ItemTitled(definition.List, "Output Logic").ReadOption);
  EXPECT_TRUE(ItemTitled(definition.List, "Version").ReadOption);
}

TEST_F(ParseBlockTest, DeclarationGivesDependeesToTheNextItemOnly) {
  EXPECT_THAT(ItemTitled(definition.List,
                         "Gain \xB1"
                         "2 dB")
                  .Dependee,
              ElementsAre("04:05"));
  // The declaration group closed by ")" reads as if closed by "}".
  EXPECT_THAT(ItemTitled(definition.List, "Sensitivity switch").Dependee, ElementsAre("17:17"));
  // None of these items follows a declaration, so each has no dependees.
  for (const auto* title : {"Threshold", "Version", "Low sensitivity", "Output Logic"}) {
    EXPECT_THAT(ItemTitled(definition.List, title).Dependee, IsEmpty()) << title;
  }
}

TEST_F(ParseBlockTest, FixedBitsCoverTheParsedBlocksAndTheirAncestors) {
  // The main block's fixed bit is fuse 13, set to 1.
  EXPECT_THAT(definition.FExternalFuse.FromFuse, ElementsAre("13"));
  EXPECT_THAT(definition.FExternalFuse.ToFuse, ElementsAre("13"));
  EXPECT_THAT(definition.FExternalFuse.Data, ElementsAre("1"));

  // A jump keeps the main block's fixed bit: it belongs to the chip whatever block is shown.
  ASSERT_FALSE(definition.ParseBlock("<[SUB2]"));
  // Parsing [SUB2] adds its own fixed bit at fuse 22 after the one already held.
  EXPECT_THAT(definition.FExternalFuse.FromFuse, ElementsAre("13", "22"));
  EXPECT_THAT(definition.FExternalFuse.Data, ElementsAre("1", "1"));
}

// Each forced value stands in for the current value of its field when the block's conditions are
// tested.
TEST_F(ParseBlockTest, ForcedConditionPicksTheAlternativeWithThatValue) {
  struct Case {
    std::string forced;
    std::vector<std::string> titles;
    bool thresholdEnabled;
  };
  const std::vector<Case> cases = {
      {"16:16=1",
       {"Mode", "Output Logic",
        "Gain \xB1"
        "2 dB",
        "Threshold", "Version", "Sensitivity switch", "High sensitivity", "Normal timing"},
       true},
      {"11:12=11",
       {"Mode", "Output Logic",
        "Gain \xB1"
        "2 dB",
        "Threshold (fixed)", "Version", "Sensitivity switch", "Low sensitivity", "Normal timing"},
       false},
      // "01" reads as one, so the value 1 takes the first alternative.
      {"11:12=1",
       {"Mode", "Output Logic",
        "Gain \xB1"
        "2 dB",
        "Threshold", "Version", "Sensitivity switch", "Low sensitivity", "Normal timing"},
       true},
  };
  for (const auto& c : cases) {
    ASSERT_FALSE(definition.ParseBlock("<[SUB0]", c.forced)) << c.forced;
    EXPECT_EQ(Titles(definition.List), c.titles) << c.forced;
    // Index 3 is the threshold slot; under "11:12=11" it holds the disabled "Threshold (fixed)"
    // item.
    EXPECT_EQ(definition.List[3].Enabled, c.thresholdEnabled) << c.forced;
  }
}

TEST_F(ParseBlockTest, SetLinesAreNotChoices) {
  ASSERT_FALSE(definition.ParseBlock("<[SUB0]", "11:12=11"));
  // Under "11:12=11" the item lists only these four titles as choices.
  EXPECT_THAT(definition.List[3].OptionTitles, ElementsAre("2", "4", "8", "16"));
}

TEST_F(ParseBlockTest, ValueNoAlternativeListsRemovesTheDependantAndCarriesSelections) {
  definition.List[1].Selected = 1;
  definition.List[3].Selected = 3;  // "Threshold" at "16"
  // 100 reads as one hundred, which none of Threshold's values 00, 01 or 10 matches, so the item
  // is dropped and the list gets shorter.
  ASSERT_FALSE(definition.ParseBlock("<[SUB0]", "11:12=100"));
  EXPECT_THAT(Titles(definition.List),
              ElementsAre("Mode", "Output Logic",
                          "Gain \xB1"
                          "2 dB",
                          "Version", "Sensitivity switch", "Low sensitivity", "Normal timing"));
  EXPECT_TRUE(definition.FUpdateRequired);
  // With a forced condition selections stay by index; choice 3 of "Threshold" does not exist
  // for "Version", which keeps its default.
  EXPECT_THAT(Selections(definition.List), ElementsAre(0, 1, 0, 0, 0, 0, 0));
}

// Re-parsing the same block yields the same titles, so selections stay, no update is flagged, and
// the backup matches the list.
TEST_F(ParseBlockTest, UnchangedStructureKeepsSelections) {
  definition.List[1].Selected = 1;
  definition.List[7].Selected = 1;
  ASSERT_FALSE(definition.ParseBlock(definition.FMainHeading));
  EXPECT_FALSE(definition.FUpdateRequired);
  EXPECT_EQ(definition.List[1].Selected, 1);
  EXPECT_EQ(definition.List[7].Selected, 1);
  EXPECT_EQ(Titles(definition.FBackupList), Titles(definition.List));
}

TEST_F(ParseBlockTest, JumpKeepsAncestorItemsWithTheirSelections) {
  definition.List[1].Selected = 1;
  definition.List[1].Enabled = false;
  definition.List[0].Selected = 1;  // "Dycal" chosen
  // A jump heading is the choice's jump target with "<" in front, here "<[SUB2]".
  ASSERT_FALSE(definition.ParseBlock("<" + definition.List[0].OptionGoto[1]));

  EXPECT_TRUE(definition.FUpdateRequired);
  // The eight items are the ancestors from [SUB0] plus [SUB2]'s "Dycal timing" in place of "Normal
  // timing".
  ASSERT_EQ(definition.List.size(), 8u);
  EXPECT_EQ(definition.List.back().Title, "Dycal timing");
  EXPECT_EQ(definition.List.back().Heading, "<[SUB2]");
  EXPECT_EQ(definition.List[0].Selected, 1);
  EXPECT_EQ(definition.List[1].Selected, 1);
  EXPECT_TRUE(definition.List[1].Enabled);  // ancestor copies come back enabled
  // The backup keeps the list as it was before the jump.
  EXPECT_EQ(definition.FBackupList.back().Title, "Normal timing");
}

// Either flag makes the jump start afresh: no backup is kept and only the target block's own items
// are listed, with no ancestors.
TEST_F(ParseBlockTest, ResetAndFirstReadDiscardTheBackup) {
  for (const bool reset : {true, false}) {
    definition.FResetParse = false;
    definition.FFirstRead = false;
    ASSERT_FALSE(definition.ParseBlock(definition.FMainHeading));
    definition.List[0].Selected = 1;
    definition.FResetParse = reset;
    definition.FFirstRead = !reset;
    ASSERT_FALSE(definition.ParseBlock("<[SUB2]"));
    EXPECT_THAT(definition.FBackupList, IsEmpty()) << reset;
    EXPECT_THAT(Titles(definition.List), ElementsAre("Dycal timing")) << reset;
  }
}

// The first parse moves the eight items into the backup. The second parse finds an empty list and
// does not overwrite the backup with it.
TEST_F(ParseBlockTest, EmptyListKeepsTheOlderBackup) {
  ASSERT_FALSE(definition.ParseBlock("<[NOWHERE]"));
  EXPECT_THAT(definition.List, IsEmpty());
  ASSERT_FALSE(definition.ParseBlock("<[NOWHERE]"));
  EXPECT_EQ(definition.FBackupList.size(), 8u);
}

TEST_F(ParseBlockTest, MalformedForcedConditionIsRefused) {
  const auto before = Titles(definition.List);
  // A forced condition without "=value" is refused before any parsing, with no line number, and
  // the list stays as it was.
  const auto error = definition.ParseBlock("<[SUB0]", "16:16");
  ASSERT_TRUE(error);
  EXPECT_EQ(error->Text(),
            "Device definition 'KSCTEST': the forced condition '16:16' does not read aa:bb=value");
  EXPECT_EQ(Titles(definition.List), before);
}

}  // namespace
}  // namespace otpix::devicedata::test
