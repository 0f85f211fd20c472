/*
 * Tests ReadAlternative, which reads one alternative block from a list of lines, starting at a
 * given index: a title line, then one "caption>data" line per choice, with optional jump, SET and
 * GrayOut lines, ending at an empty line.
 */
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "editor/AlternativeText.h"

namespace otpix::editor {
namespace {

using Texts = devicedata::StringList;

// The caption is the text before '>' and the data is what follows it; "[SUB2]" becomes that
// choice's jump target, "SET 2;" forces index 2 and "GrayOut" disables the alternative.
TEST(AlternativeText, ReadsTitleChoicesJumpsSetAndGrayOut) {
  const std::vector<std::string_view> lines = {
      "#04:05 {11:12=10}", "Threshold", "Low = 2>00",   "Dycal>01 [SUB2]",
      "High>10",           "SET 2;",    "GrayOut",      "",
      "#04:05 {11:12=11}", "Other",     "Never read>11"};
  // Index 1 is the title line, so the "#04:05" heading before it is not read, and the empty line
  // stops the read before the second block.
  const AlternativeText alternative = ReadAlternative(lines, 1);
  EXPECT_EQ(alternative.title, "Threshold");
  EXPECT_EQ(alternative.optionTitles, (Texts{"Low = 2", "Dycal", "High"}));
  EXPECT_EQ(alternative.optionData, (Texts{"00", "01", "10"}));
  EXPECT_EQ(alternative.optionGoto, (Texts{"", "[SUB2]", ""}));
  EXPECT_EQ(alternative.forcedIndex, 2);
  EXPECT_FALSE(alternative.enabled);
}

TEST(AlternativeText, PlainAlternativeHasNoForcedIndexAndIsEnabled) {
  const std::vector<std::string_view> lines = {"Title", "A>0", "B>1"};
  const AlternativeText alternative = ReadAlternative(lines, 0);
  EXPECT_EQ(alternative.optionTitles, (Texts{"A", "B"}));
  EXPECT_EQ(alternative.forcedIndex, std::nullopt);
  EXPECT_TRUE(alternative.enabled);
  // Index 3 is past the last of the three lines, so an empty alternative comes back.
  EXPECT_TRUE(ReadAlternative(lines, 3).title.empty());  // past the end: nothing
}

}  // namespace
}  // namespace otpix::editor
