#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The small pieces of definition lines: bit ranges, bit patterns, conditions and "{...}" groups.
namespace otpix::devicedata {

// A grammar fault: the line (from 1) of the definition text and what is wrong.
struct LineProblem {
  int line = 0;
  std::string problem;
};

struct BitRange {
  int FromFuse = 0;
  int ToFuse = 0;
  int Width() const { return ToFuse - FromFuse + 1; }
};

// A decimal number of one to nine digits; nothing for any other text.
std::optional<int> ReadDecimal(std::string_view digits);

// The range "xx:yy" at the start of text: the digits before the first ":" and the number formed
// by the (at most) two characters after it. Nothing when either is not a number.
std::optional<BitRange> ReadRange(std::string_view text);

// The text of a "{...}" group: everything after the first "{" without the line's last character,
// whatever that character is. Nothing when the line has no "{".
std::optional<std::string_view> GroupText(std::string_view line);

// The fields between the separators; one more field than separators.
std::vector<std::string> SplitAt(std::string_view text, char separator);

// What is wrong with a bit pattern, or nothing when it is one to eight "0"/"1" digits and, when
// a range is given, exactly as many digits as the range is wide.
std::optional<std::string> PatternProblem(std::string_view pattern, std::optional<BitRange> range);

// A bit pattern's digits read as a decimal number, as conditions and zero tests read them:
// "10" is ten. The pattern must have passed PatternProblem.
int PatternValue(std::string_view pattern);

// A condition "aa:bb=bits": the range as written and the text after the first "=".
struct ConditionText {
  std::string_view range;
  std::string_view value;
};
std::optional<ConditionText> SplitCondition(std::string_view condition);

}  // namespace otpix::devicedata
