/*
 * Checks MD5 digest texts: a field counts as expected unless it is empty or "temp", and two
 * digests match only when both are 32 hex digits that agree digit by digit.
 */
#include "webupdate/Digest.h"

#include <algorithm>

namespace otpix::webupdate {
namespace {

constexpr std::size_t kMd5Digits = 32;

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool IsMd5Text(std::string_view text) {
  return text.size() == kMd5Digits &&
         std::all_of(text.begin(), text.end(), [](char c) { return HexValue(c) >= 0; });
}

}  // namespace

bool DigestExpected(std::string_view field) {
  return !field.empty() && field != "temp";
}

bool DigestMatches(std::string_view expected, std::string_view actual) {
  if (!IsMd5Text(expected) || !IsMd5Text(actual)) return false;
  // Comparing digit values rather than characters makes 'A' equal 'a'; both sizes are already 32,
  // so `actual` is never read past its end.
  return std::equal(expected.begin(), expected.end(), actual.begin(),
                    [](char a, char b) { return HexValue(a) == HexValue(b); });
}

}  // namespace otpix::webupdate
