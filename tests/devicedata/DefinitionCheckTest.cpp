// Definitions whose panel could show one thing while another is burned do not load.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "DefinitionTestSupport.h"

namespace otpix::devicedata::test {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

struct RefusedCase {
  const char* name;
  std::vector<std::string_view> blocks;  // everything after the packaging section
  int line;                              // of the whole text
  const char* problem;
};

// Lines 1 to 6 are the header and the packaging section.
std::string DefinitionOf(const std::vector<std::string_view>& blocks) {
  std::string text = CrLfText({"Chip", "32", "", "Packaging", "SO-8=SO>Tube", ""});
  for (const auto line : blocks) (text += line) += "\r\n";
  return text + "\r\nEnd;\r\n";
}

class RefusedDefinitionTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedDefinitionTest, IsRefusedAtLoadWithItsLine) {
  const auto& c = GetParam();
  TDeviceDefinition definition;
  EXPECT_FALSE(definition.LoadDefinitionText("BAD", Bytes(DefinitionOf(c.blocks))));
  ASSERT_TRUE(definition.FLoadError);
  EXPECT_THAT(definition.FLoadError->Text(),
              StartsWith("Device definition 'BAD', line " + std::to_string(c.line) + ": "));
  EXPECT_THAT(definition.FLoadError->problem, HasSubstr(c.problem));
  EXPECT_TRUE(definition.FFilFile.empty());
}

INSTANTIATE_TEST_SUITE_P(
    WholeDefinition, RefusedDefinitionTest,
    ::testing::Values(
        RefusedCase{"NoBlockAtAll", {}, 8, "the definition has no block"},
        RefusedCase{
            "SetLinesForcingEachOther",
            {"<[M]", "$00:00 {01:01}", "", "#00:00 {01:01=0}", "A", "A0>0", "A1>1", "SET 1;", "",
             "$01:01 {00:00}", "", "#01:01 {00:00=0}", "B", "B0>0", "B1>1", "SET 0;", "", "End"},
            16,
            "the field 01:01 and its dependant 00:00 depend on each other"},
        RefusedCase{"FieldDependingOnItself",
                    {"<[M]", "$00:00 {00:00}", "", "#00:00 {00:00=0}", "A", "A0>0", "", "End"},
                    8,
                    "the field 00:00 and its dependant 00:00 depend on each other"},
        // A fuzz finding: choosing A1 re-parsed the block for 00:00=1, which dropped 00:00.
        RefusedCase{"AlternativeOnItsOwnBits",
                    {"<[M]", "$00:00 {01:01}", "", "#00:00 {00:00=0}", "A", "A0>0", "A1>1", "",
                     "#01:01 {00:00=1}", "B", "B0>0", "", "End"},
                    10,
                    "the alternative '#00:00 {00:00=0}' depends on the bits of its own field"},
        RefusedCase{"SetBeyondTheChoices",
                    {"<[M]", "$00:00 {01:01}", "", "00:00", "A", "A0>0", "A1>1", "",
                     "#01:01 {00:00=1}", "B", "B0>0", "B1>1", "SET 2;", "", "End"},
                    19,
                    "the line 'SET 2;' does not force one of the 2 choices"},
        RefusedCase{"ConditionsNamingAnotherField",
                    {"<[M]", "$00:00 {01:01}", "", "00:00", "A", "A0>0", "A1>1", "", "02:02", "C",
                     "C0>0", "C1>1", "", "#01:01 {02:02=0}", "B", "B0>0", "", "End"},
                    20,
                    "names 02:02 but is declared as a dependant of 00:00 on line 8"},
        RefusedCase{
            "ConditionsOfTwoFields",
            {"<[M]", "00:00", "A", "A0>0", "", "#01:01 {00:00=0|02:02=1}", "B", "B0>0", "", "End"},
            12,
            "must all read aa:bb=bits with one range"},
        RefusedCase{"ConditionWithoutARange",
                    {"<[M]", "#01:01 {0x:00=0}", "B", "B0>0", "", "End"},
                    8,
                    "must all read aa:bb=bits with one range"},
        RefusedCase{"CaptionHoldingAnAlternativesMarker",
                    {"<[M]", "$00:00 {01:01}", "", "00:00", "A", "A#01:01 {00:00=1}>0", "A1>1", "",
                     "#01:01 {00:00=0}", "B", "B0>0", "", "End"},
                    12,
                    "holds '#01:01' but is no alternative of that field"},
        // A fuzz finding: the field's second choice, burned, read back as the first and so
        // showed the other block's fields.
        RefusedCase{"TwoJumpsOnOnePattern",
                    {"<[M]",
                     "00:00",
                     "Sensing Mode",
                     "Touch Key>0 [S1]",
                     "Proximity Sensor>0 [S2]",
                     "",
                     "End",
                     "",
                     "<[S1] {[M]}",
                     "01:01",
                     "Touch Threshold",
                     "16 Counts>0",
                     "12 Counts>1",
                     "",
                     "End",
                     "",
                     "<[S2] {[M]}",
                     "01:01",
                     "Proximity Threshold",
                     "8 Counts>0",
                     "6 Counts>1",
                     "",
                     "End"},
                    11,
                    "the choices 'Touch Key' and 'Proximity Sensor' have the same bit pattern "
                    "'0': a chip burned with either reads back as 'Touch Key'"},
        // A fuzz finding: the first parse takes the main block by its whole heading line, and
        // that line named a parent without its closing '}'.
        RefusedCase{"MainHeadingLineNamingAParentBadly",
                    {"#13:14 {1<[M]", "00:00", "T", "A>0", "", "End"},
                    7,
                    "the heading '#13:14 {1<[M]' names its parent block without a closing '}'"},
        // A fuzz finding: the declared "01:0" found the alternatives of 01:02, which a change
        // of 00:00 then could not replace, and the panel kept showing the old one.
        RefusedCase{
            "DeclaredRangeInsideAnotherFieldsMarker",
            {"<[M]", "$00:00 {01:0}", "", "00:00", "A", "A0>0", "A1>1", "", "#01:02 {00:00=0}", "B",
             "B0>00", "", "#01:02 {00:00=1}", "C", "C0>00", "C1>01", "", "End"},
            15,
            "the line '#01:02 {00:00=0}' holds '#01:0' but is no alternative of that field"},
        // A fuzz finding: choosing 00:00=1 re-parsed the block, which took both alternatives
        // of 01:02 as two rows.
        RefusedCase{
            "TwoAlternativesForOneValue",
            {"<[M]", "$00:00 {01:02}", "", "00:00", "A", "A0>0", "A1>1", "", "#01:02 {00:00=1}",
             "B", "B0>00", "", "#01:02 {00:00=01}", "C", "C0>00", "", "End"},
            19,
            "the alternatives of 01:02 on lines 15 and 19 both apply when 00:00 reads 01"},
        RefusedCase{"AlternativesNamingTwoFields",
                    {"<[M]", "00:00", "A",     "A0>0",
                     "A1>1", "",      "02:02", "D",
                     "D0>0", "D1>1",  "",      "#01:01 {00:00=0}",
                     "B",    "B0>0",  "",      "#01:01 {02:02=1}",
                     "C",    "C0>0",  "",      "End"},
                    22,
                    "the alternatives of 01:01 on lines 18 and 22 name different fields: 00:00 and "
                    "02:02"},
        RefusedCase{"JumpToAMissingBlock",
                    {"<[M]", "00:00", "T", "A>0 [S]", "", "End"},
                    10,
                    "the jump to '[S]' names no block"},
        RefusedCase{"JumpOutOfItsBlock",
                    {"<[M]", "00:00", "T", "A>0", "B>1 [S]", "", "End", "", "<[S]", "01:01", "U",
                     "C>0", "", "End"},
                    11,
                    "the jump to '[S]' leaves block '<[M]'"},
        RefusedCase{"MissingParent",
                    {"<[M]", "00:00", "T", "A>0", "", "End", "", "<[S] {[X]}", "01:01", "U", "C>0",
                     "", "End"},
                    14,
                    "the parent block '[X]' of '<[S]' does not exist"},
        RefusedCase{
            "BlockOpenedTwice",
            {"<[M]", "00:00", "T", "A>0", "", "End", "", "<[M]", "01:01", "U", "C>0", "", "End"},
            14,
            "the block '<[M]' is opened twice"},
        RefusedCase{"TwoRowsForOneField",
                    {"<[M]", "00:00", "First", "A>0 [S]", "", "01:01", "Second", "A>0 [S]", "",
                     "End", "", "<[S] {[M]}", "02:02", "Shared", "B>0", "", "End"},
                    7,
                    "share fuse bits: 02:02 and 02:02"},
        // A fuzz finding: once 02:02 read 1, the alternative took bit 1 from the row of 00:01,
        // which went on showing its own choice.
        RefusedCase{"AlternativeOverAnotherField",
                    {"<[M]", "00:01", "A", "A0>00", "A1>01", "", "$02:02 {01:02}", "", "02:02", "B",
                     "B0>0", "B1>1", "", "#01:02 {02:02=1}", "C", "C0>00", "", "End"},
                    20,
                    "the field 01:02 shares fuse bits with 00:01 on line 8"},
        // A fuzz finding: the panel first showed 00:00 at 1 without the alternative of 1; the
        // chip's fuse string, typed back, added that row.
        RefusedCase{
            "DependeeStartingAtOne",
            {"<[M]", "$00:00 {01:01}", "", "00:00", "A", "A1>1", "A0>0", "", "#01:01 {00:00=1}",
             "B", "B0>0", "B1>1", "", "End"},
            10,
            "the field 00:00 has dependants, so its first choice must read all zeros, not 1"},
        RefusedCase{"SubBlockFieldOverAParentField",
                    {"<[M]", "00:01", "T", "A>00 [S]", "", "End", "", "<[S] {[M]}", "01:02", "U",
                     "C>00", "", "End"},
                    7,
                    "share fuse bits: 00:01 and 01:02"}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

}  // namespace
}  // namespace otpix::devicedata::test
