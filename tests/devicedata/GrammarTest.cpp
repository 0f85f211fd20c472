/*
 * Tests of how the definition grammar is read, using small CR LF definitions built inline and run
 * through FirstParse or UncheckedFirstParse, then checking the item list the parse leaves.
 * ReadRange and GroupText are also called on their own, to pin how many characters of a range are
 * read and where a group ends. Forced conditions passed to ParseBlock re-parse the main block, to
 * show which conditional item a given field value lets in.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "DefinitionTestSupport.h"
#include "devicedata/DefinitionSyntax.h"

namespace otpix::devicedata::test {
namespace {

using ::testing::ElementsAre;

// Of the four choices only "RESET;" is left out of the titles. The lower-case "set low" and
// "grayout" stay ordinary choices, and the item stays enabled.
TEST(GrammarTest, MarkersAreCaseSensitive) {
  const auto definition =
      FirstParse("CHIP", CrLfText({"Chip", "16", "", "<[M]", "00:01", "Level", "Weekend>00",
                                   "set low>01", "RESET;>10", "grayout>11", "", "02:02", "Mixed",
                                   "A=B*C&&D\tE $#:>1", "Off>0", "", "End", "", "End;"}));
  ASSERT_EQ(definition.List.size(), 2u);
  EXPECT_THAT(definition.List[0].OptionTitles, ElementsAre("Weekend", "set low", "grayout"));
  EXPECT_TRUE(definition.List[0].Enabled);
  // A caption may hold "=", "*", "&&", tabs and even range markers.
  EXPECT_THAT(definition.List[1].OptionTitles, ElementsAre("A=B*C&&D\tE $#:", "Off"));
  // The caption line carries pattern 1 and "Off" carries 0, so the first all-zero choice, index 1,
  // is the one selected.
  EXPECT_EQ(definition.List[1].Selected, 1);
}

// Two '$' declarations before one item add up ("01:01", then "02:02" and "03:03" split at '&').
// The '#' group on the item's own range line goes to Dependant.
TEST(GrammarTest, DeclarationsAddUpForTheDeclaredItemOnly) {
  const auto definition =
      FirstParse("CHIP", CrLfText({"Chip", "16", "", "<[M]", "$00:00 {01:01}", "",
                                   "$00:00 {02:02&03:03}", "", "#00:00 {04:04=0}", "Dependee",
                                   "A>0", "", "01:01", "Next", "B>0", "", "End", "", "End;"}));
  ASSERT_EQ(definition.List.size(), 2u);
  EXPECT_THAT(definition.List[0].Dependee, ElementsAre("01:01", "02:02", "03:03"));
  EXPECT_THAT(definition.List[0].Dependant, ElementsAre("04:04=0"));
  // The item after the declared one starts with no dependees, so declarations do not carry
  // forward.
  EXPECT_TRUE(definition.List[1].Dependee.empty());
}

// The number before the colon is read whole: "004" gives 4. After the colon only two characters
// are read: "056" gives 5, and "04:5" gives 5 when the string ends. "04:5 {" and "04: 5" fail
// because a blank stands among those two characters.
TEST(GrammarTest, RangesReadTheTwoCharactersAfterTheColon) {
  struct Case {
    const char* text;
    std::optional<std::pair<int, int>> range;
  };
  const Case cases[] = {
      {"04:05", std::pair{4, 5}},   {"4:05", std::pair{4, 5}},        {"04:5", std::pair{4, 5}},
      {"004:056", std::pair{4, 5}}, {"34:34 {x}", std::pair{34, 34}}, {"04:5 {", std::nullopt},
      {":05", std::nullopt},        {"a4:05", std::nullopt},          {"04-05", std::nullopt},
      {"04: 5", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto range = ReadRange(c.text);
    ASSERT_EQ(range.has_value(), c.range.has_value()) << c.text;
    if (range) {
      EXPECT_EQ(std::pair(range->FromFuse, range->ToFuse), *c.range) << c.text;
    }
  }
}

// A group runs from '{' to the character before the last one, whatever that last character is. A
// lone "{" gives an empty group, and a line without '{' gives none.
TEST(GrammarTest, GroupsIgnoreTheirClosingCharacter) {
  EXPECT_EQ(GroupText("#04:05 {11:12=11}"), "11:12=11");
  EXPECT_EQ(GroupText("#04:05 {11:12=11)"), "11:12=11");
  EXPECT_EQ(GroupText("$11:12 {04:05&06:06}"), "04:05&06:06");
  EXPECT_EQ(GroupText("{"), "");
  EXPECT_FALSE(GroupText("#04:05 11:12=11"));
}

// "010" and "10" both read as ten, so the forced value 10 matches the "Ten" condition. 10 is
// neither 0 nor 1, so it fails "0|1".
TEST(GrammarTest, ConditionsCompareDigitsAsDecimalNumbers) {
  const auto text = CrLfText({"Chip",
                              "16",
                              "",
                              "<[M]",
                              "00:01",
                              "Dependee",
                              "A>00",
                              "B>10",
                              "",
                              "#02:02 {00:01=010}",
                              "Ten",
                              "X>0",
                              "",
                              "#02:02 {00:01=0|00:01=1}",
                              "Zero or one",
                              "Y>0",
                              "",
                              "End",
                              "",
                              "End;"});
  auto definition = FirstParse("CHIP", text);
  // With no forced value, Dependee selects its first all-zero choice "A>00" (value 0). That fails
  // "=010" and passes "=0|…".
  EXPECT_THAT(Titles(definition.List), ElementsAre("Dependee", "Zero or one"));
  ASSERT_FALSE(definition.ParseBlock("<[M]", "00:01=10"));
  EXPECT_THAT(Titles(definition.List), ElementsAre("Dependee", "Ten"));
  // The forced condition names its range exactly as the conditions write it.
  ASSERT_FALSE(definition.ParseBlock("<[M]", "0:1=10"));
  // "0:1" does not match "00:01", so nothing is forced and the selected value 00 decides again.
  EXPECT_THAT(Titles(definition.List), ElementsAre("Dependee", "Zero or one"));
}

// Each block reached by a selected choice's jump is queued and parsed in turn. Main queues [A],
// then [B], because "B>0" is Second's first all-zero choice. [A] then queues [C] behind [B], and
// [X] is never selected, so it is never read.
TEST(GrammarTest, DefaultJumpsAreFollowedInQueueOrder) {
  const auto text =
      CrLfText({"Chip",    "16", "",           "<[M]",   "00:00",   "First",   "A>0 [A]",
                "B>1 [X]", "",   "01:01",      "Second", "A>1 [X]", "B>0 [B]", "",
                "End",     "",   "<[A] {[M]}", "02:02",  "In A",    "C>0 [C]", "",
                "End",     "",   "<[B] {[M]}", "03:03",  "In B",    "D>0",     "",
                "End",     "",   "<[C] {[A]}", "04:04",  "In C",    "E>0",     "",
                "End",     "",   "<[X] {[M]}", "05:05",  "In X",    "F>0",     "",
                "End",     "",   "End;"});
  const auto definition = FirstParse("CHIP", text);
  EXPECT_THAT(Titles(definition.List), ElementsAre("First", "Second", "In A", "In B", "In C"));
  // Second's all-zero choice "B>0" is at index 1, so that is its selection.
  EXPECT_EQ(definition.List[1].Selected, 1);
  // Items carry the heading of the block they were read from, not the block that jumped to it.
  EXPECT_EQ(definition.List[4].Heading, "<[C]");
}

TEST(GrammarTest, TwoJumpsIntoOneBlockReadItTwice) {
  const auto text =
      CrLfText({"Chip",   "16",     "",        "<[M]", "00:00", "First", "A>0 [S]",    "",
                "01:01",  "Second", "A>0 [S]", "",     "End",   "",      "<[S] {[M]}", "02:02",
                "Shared", "B>0",    "",        "End",  "",      "End;"});
  // Jumps are not merged, so each one reads [S] again and adds another "Shared" item on field
  // 02:02. The text goes in unchecked, without the load's checks.
  const auto definition = UncheckedFirstParse("CHIP", text);
  EXPECT_THAT(Titles(definition.List), ElementsAre("First", "Second", "Shared", "Shared"));
}

// A jump to a block that is not in the text adds nothing and raises no error. Parsing that heading
// directly likewise succeeds with an empty list.
TEST(GrammarTest, MissingBlocksGiveNoItems) {
  auto definition = UncheckedFirstParse(
      "CHIP", CrLfText({"Chip", "16", "", "<[M]", "00:00", "T", "A>0 [S]", "", "End", "", "End;"}));
  EXPECT_THAT(Titles(definition.List), ElementsAre("T"));
  ASSERT_FALSE(definition.ParseBlock("<[S]"));
  EXPECT_TRUE(definition.List.empty());
}

}  // namespace
}  // namespace otpix::devicedata::test
