/*
 * Reads the small pieces of definition lines: decimal numbers, "from:to" bit ranges, "{...}"
 * groups, separated fields, bit patterns and "range=value" conditions. Each reader returns nothing
 * or a problem text, never throws, so callers can report the line at fault; ReadRange and
 * PatternValue build on ReadDecimal.
 */
#include "devicedata/DefinitionSyntax.h"

#include <algorithm>
#include <cctype>

#include "devicedata/TextConcat.h"

namespace otpix::devicedata {

namespace {

// The longest pattern PatternProblem accepts, and shorter than the nine digits ReadDecimal reads,
// so PatternValue never turns a valid pattern into zero.
constexpr std::size_t kMaxPatternLength = 8;
// Nine digits keep the value below 1,000,000,000, so the sum below cannot overflow a 32-bit int.
constexpr std::size_t kMaxDecimalDigits = 9;

bool AllDigits(std::string_view text) {
  return std::ranges::all_of(text, [](unsigned char c) { return std::isdigit(c) != 0; });
}

}  // namespace

std::optional<int> ReadDecimal(std::string_view digits) {
  if (digits.empty() || digits.size() > kMaxDecimalDigits || !AllDigits(digits)) {
    return std::nullopt;
  }
  int value = 0;
  for (const char c : digits) value = value * 10 + (c - '0');
  return value;
}

std::optional<BitRange> ReadRange(std::string_view text) {
  const auto colon = text.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const auto from = ReadDecimal(text.substr(0, colon));
  // Only two characters after the colon are read: "05:12;" gives 5 to 12, but "5:1;" fails on ";".
  const auto to = ReadDecimal(text.substr(colon + 1, 2));
  if (!from || !to) return std::nullopt;
  return BitRange{*from, *to};
}

std::optional<std::string_view> GroupText(std::string_view line) {
  const auto brace = line.find('{');
  if (brace == std::string_view::npos) return std::nullopt;
  const auto inner = line.substr(brace + 1);
  // "{1,2}" gives "1,2"; a line ending at "{" gives an empty group.
  return inner.empty() ? inner : inner.substr(0, inner.size() - 1);
}

std::vector<std::string> SplitAt(std::string_view text, char separator) {
  std::vector<std::string> fields;
  while (true) {
    const auto at = text.find(separator);
    // With no separator left, substr takes the rest: "a,,b" gives "a", "", "b", and empty text one
    // empty field.
    fields.emplace_back(text.substr(0, at));
    if (at == std::string_view::npos) return fields;
    text.remove_prefix(at + 1);
  }
}

std::optional<std::string> PatternProblem(std::string_view pattern, std::optional<BitRange> range) {
  const auto quoted = Concat("bit pattern '", pattern, "'");
  if (pattern.empty()) return "a bit pattern is missing";
  if (!std::ranges::all_of(pattern, [](char c) { return c == '0' || c == '1'; })) {
    return Concat(quoted, " is not made of the digits 0 and 1");
  }
  if (pattern.size() > kMaxPatternLength) return Concat(quoted, " is longer than 8 bits");
  if (range && static_cast<int>(pattern.size()) != range->Width()) {
    return Concat(quoted, " has ", std::to_string(pattern.size()), " bits but the range ",
                  std::to_string(range->FromFuse), ":", std::to_string(range->ToFuse), " is ",
                  std::to_string(range->Width()), " bits wide");
  }
  return std::nullopt;
}

int PatternValue(std::string_view pattern) {
  // "101" reads as one hundred and one, not five; text ReadDecimal rejects counts as zero.
  return ReadDecimal(pattern).value_or(0);
}

std::optional<ConditionText> SplitCondition(std::string_view condition) {
  // The range side is not checked here, and a second "=" stays in the value.
  const auto equals = condition.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  return ConditionText{condition.substr(0, equals), condition.substr(equals + 1)};
}

}  // namespace otpix::devicedata
