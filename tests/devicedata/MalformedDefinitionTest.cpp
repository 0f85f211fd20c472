/*
 * Parameterised tests over broken blocks. Each case appends one malformed block after a sound main
 * block and checks two paths. ParseBlock on that block must return an error naming the definition,
 * the text line and the problem, and must leave List, FBackupList and the fixed bits as they were.
 * LoadDefinitionText must refuse the same text at the same line. Case lines are counted within the
 * block and shifted by kBlockOffset to become text lines.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "DefinitionTestSupport.h"

namespace otpix::devicedata::test {
namespace {

using ::testing::HasSubstr;

// One malformed block, the line within it that should be blamed, and a part of the expected
// message.
struct MalformedCase {
  // Used as the instantiated test's name and printed in place of the case.
  const char* name;
  std::vector<std::string_view> block;  // the broken block, heading to "End"
  int badLine;                          // within the block, heading = 1
  // Matched as a substring, so a case may give only the start or a distinctive middle of the
  // message.
  const char* problem;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const MalformedCase& c, std::ostream* os) {
  *os << c.name;
}

// A sound main block, then the broken block starting on line 12.
constexpr int kBlockOffset = 11;
std::string DefinitionWith(const std::vector<std::string_view>& block) {
  std::string text =
      CrLfText({"Chip", "32", "", "<[M]", "00:00", "Mode", "Off>0", "On>1", "", "End", ""});
  // The header declares 32 fuses, which is what makes "40:41" lie beyond the chip.
  for (const auto line : block) (text += line) += "\r\n";
  return text + "\r\nEnd;\r\n";
}

class MalformedDefinitionTest : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedDefinitionTest, IsRefusedWithItsLineAndLeavesTheItemsAlone) {
  const auto& c = GetParam();
  // Loaded unchecked so the broken block is only examined when ParseBlock reaches it.
  auto definition = UncheckedFirstParse("BROKEN", DefinitionWith(c.block));
  ASSERT_FALSE(definition.ParseBlock(definition.FMainHeading));  // fills the backup too
  // A non-default selection that would be lost if the failed parse touched the list.
  definition.List[0].Selected = 1;
  const auto list = definition.List;
  const auto backup = definition.FBackupList;
  const auto fixedBits = definition.FExternalFuse.Data;

  // Only the broken block is parsed, so its fault is the only one met.
  const auto error = definition.ParseBlock("<[BAD]");

  ASSERT_TRUE(error);
  EXPECT_EQ(error->definition, "BROKEN");
  EXPECT_EQ(error->line, kBlockOffset + c.badLine);
  EXPECT_THAT(error->problem, HasSubstr(c.problem));
  EXPECT_THAT(error->Text(), HasSubstr("Device definition 'BROKEN', line " +
                                       std::to_string(kBlockOffset + c.badLine) + ": "));
  // A refused parse leaves every field as it was, including the selection made above.
  ASSERT_EQ(definition.List.size(), list.size());
  EXPECT_EQ(definition.List[0].Selected, 1);
  EXPECT_EQ(definition.FBackupList.size(), backup.size());
  EXPECT_EQ(definition.FExternalFuse.Data, fixedBits);
}

// The load reads every block, so the same fault is refused before any block is parsed.
TEST_P(MalformedDefinitionTest, IsRefusedAtLoadWithTheSameLine) {
  const auto& c = GetParam();
  TDeviceDefinition definition;
  EXPECT_FALSE(definition.LoadDefinitionText("BROKEN", Bytes(DefinitionWith(c.block))));
  ASSERT_TRUE(definition.FLoadError);
  EXPECT_EQ(definition.FLoadError->line, kBlockOffset + c.badLine);
  EXPECT_THAT(definition.FLoadError->problem, HasSubstr(c.problem));
  // The definition was fresh, so a refused load leaves no main heading behind.
  EXPECT_TRUE(definition.FMainHeading.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Grammar, MalformedDefinitionTest,
    ::testing::Values(
        MalformedCase{"PatternNotBinary",
                      {"<[BAD]", "01:02", "T", "A>12", "", "End"},
                      4,
                      "bit pattern '12' is not made of the digits 0 and 1"},
        MalformedCase{"PatternTooLong",
                      {"<[BAD]", "00:08", "T", "A>000000000", "", "End"},
                      4,
                      "bit pattern '000000000' is longer than 8 bits"},
        MalformedCase{"PatternOfWrongWidth",
                      {"<[BAD]", "01:02", "T", "A>00", "B>1", "", "End"},
                      5,
                      "bit pattern '1' has 1 bits but the range 1:2 is 2 bits wide"},
        MalformedCase{"FixedBitsOfWrongWidth",
                      {"<[BAD]", "01:02", "=1", "", "End"},
                      3,
                      "bit pattern '1' has 1 bits but the range 1:2"},
        MalformedCase{"TwoChoicesOfOnePattern",
                      {"<[BAD]", "01:02", "T", "A>01", "B>10", "C>01", "", "End"},
                      6,
                      "the choices 'A' and 'C' have the same bit pattern '01'"},
        // A fuzz finding: with a fixed bit over the field, B burned as the second 'C' and read
        // back as the first.
        MalformedCase{"TwoChoicesOfOneCaption",
                      {"<[BAD]", "01:02", "T", "A>00", "B>01", "C>10", "C>11", "", "End"},
                      7,
                      "the caption 'C' is also that of the choice on line 17: the panel could not"},
        MalformedCase{"PatternMissing",
                      {"<[BAD]", "01:01", "T", "A>", "", "End"},
                      4,
                      "a bit pattern is missing"},
        MalformedCase{"RangeLineSwallowedIntoOptions",
                      {"<[BAD]", "01:01", "T", "A>0", "#02:02 {01:01=0}", "U", "B>1", "", "End"},
                      5,
                      "the range line '#02:02 {01:01=0}' stands among the choices"},
        MalformedCase{"ChoiceWithoutArrow",
                      {"<[BAD]", "01:01", "T", "A 0", "", "End"},
                      4,
                      "the choice 'A 0' has no '>' before its bit pattern"},
        MalformedCase{"NoEmptyLineBeforeEnd",
                      {"<[BAD]", "01:01", "T", "A>0", "End"},
                      5,
                      "'End' stands inside an item"},
        MalformedCase{"EndInsideATitle",
                      {"<[BAD]", "01:01", "End of scan", "A>0", "", "End"},
                      3,
                      "the block ends inside an item"},
        MalformedCase{"TwoEmptyLinesBetweenItems",
                      {"<[BAD]", "01:01", "T", "A>0", "", "", "02:02", "U", "B>0", "", "End"},
                      6,
                      "expected a range line or 'End' but found a second empty line"},
        MalformedCase{"TitleWhereARangeBelongs",
                      {"<[BAD]", "Title", "A>0", "", "End"},
                      2,
                      "expected a range line or 'End' but found 'Title'"},
        MalformedCase{"RangeNotANumber",
                      {"<[BAD]", "a1:01", "T", "A>0", "", "End"},
                      2,
                      "the line 'a1:01' holds no range xx:yy"},
        MalformedCase{"RangeDescending",
                      {"<[BAD]", "05:04", "T", "A>0", "", "End"},
                      2,
                      "the range 5:4 runs from a higher to a lower bit"},
        MalformedCase{"RangeBeyondTheFuses",
                      {"<[BAD]", "40:41", "T", "A>00", "", "End"},
                      2,
                      "the range 40:41 lies beyond the chip's 32 fuses"},
        MalformedCase{"DeclarationWithoutEmptyLine",
                      {"<[BAD]", "$01:01 {02:02}", "01:01", "T", "A>0", "", "End"},
                      2,
                      "a '$' declaration must be followed by one empty line"},
        MalformedCase{"DeclarationWithoutItem",
                      {"<[BAD]", "01:01", "T", "A>0", "", "$01:01 {02:02}", "", "End"},
                      6,
                      "a '$' declaration must be followed by one empty line"},
        MalformedCase{"DeclarationWithoutGroup",
                      {"<[BAD]", "$01:01 02:02", "", "01:01", "T", "A>0", "", "End"},
                      2,
                      "the declaration '$01:01 02:02' lacks its '{'"},
        MalformedCase{"ConditionValueNotBinary",
                      {"<[BAD]", "#01:01 {02:02=2}", "T", "A>0", "", "End"},
                      2,
                      "in the condition '02:02=2', bit pattern '2' is not made"},
        MalformedCase{"ConditionWithoutValue",
                      {"<[BAD]", "#01:01 {02:02=0|02:02}", "T", "A>0", "", "End"},
                      2,
                      "the condition '02:02' does not read aa:bb=bits"},
        MalformedCase{"ConditionsWithoutGroup",
                      {"<[BAD]", "#01:01 02:02=1", "T", "A>0", "", "End"},
                      2,
                      "lack their '{'"},
        MalformedCase{"ItemWithoutChoices",
                      {"<[BAD]", "01:01", "T", "GrayOut", "", "End"},
                      3,
                      "the item 'T' has no choices"},
        MalformedCase{"JumpWithoutBlank",
                      {"<[BAD]", "01:01", "T", "A>0[SUB1]", "", "End"},
                      4,
                      "does not read caption>bits [SUBn] with one blank before '['"},
        MalformedCase{"JumpIntoItself",
                      {"<[BAD]", "01:01", "T", "A>0 [BAD]", "", "End"},
                      4,
                      "the jump to '[BAD]' leads back into a block it came from"},
        MalformedCase{"JumpLoopThroughAnotherBlock",
                      {"<[BAD]", "01:01", "T", "A>0 [B2]", "", "End", "", "<[B2]", "02:02", "U",
                       "B>1", "C>0 [BAD]", "", "End"},
                      12,
                      "the jump to '[BAD]' leads back into a block it came from"},
        MalformedCase{"ParentNotClosed",
                      {"<[BAD] {[M]", "01:01", "T", "A>0", "", "End"},
                      1,
                      "names its parent block without a closing '}'"},
        MalformedCase{"ParentLoop",
                      {"<[BAD] {[B2]}", "01:01", "T", "A>0", "", "End", "", "<[B2] {[BAD]}", "End"},
                      8,
                      "the parent blocks of '<[BAD]' lead back to '<[BAD]'"}),
    [](const ::testing::TestParamInfo<MalformedCase>& info) { return info.param.name; });

}  // namespace
}  // namespace otpix::devicedata::test
