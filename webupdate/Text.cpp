/*
 * Small ASCII text helpers: trimming blanks from both ends of a view, and comparing texts without
 * regard to letter case.
 */
#include "webupdate/Text.h"

#include <algorithm>

namespace otpix::webupdate {
namespace {

// Only ASCII A to Z are lowered; every other byte passes unchanged.
char ToLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

std::string_view TrimBlanks(std::string_view text) {
  // Line feeds are not blanks here, so "a\n" comes back unchanged.
  const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  // The four-iterator form returns false when the lengths differ, so "ab" and "abc" never match.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return ToLower(x) == ToLower(y); });
}

}  // namespace otpix::webupdate
