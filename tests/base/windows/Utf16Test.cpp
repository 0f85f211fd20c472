/*
 * Checks the pair of conversions between wide (UTF-16) text and UTF-8. Each case must convert both
 * ways to its partner. Ill-formed input in either encoding must come out as a replacement
 * character, with the text around it kept.
 */
#include <gtest/gtest.h>

#include "base/windows/Utf16.h"

namespace otpix::base {
namespace {

TEST(Utf16Test, TextCrossesTheEdgeBothWays) {
  const struct {
    std::wstring wide;
    std::string utf8;
  } cases[] = {
      {L"", ""},
      {L"UT530 A1B2", "UT530 A1B2"},
      {L"J\u00f6rg \u00b5A",
       "J\xc3\xb6rg \xc2\xb5"
       "A"},
      {L"\u20ac", "\xe2\x82\xac"},
      {L"\xd834\xdd1e", "\xf0\x9d\x84\x9e"},  // a pair of surrogates: one character
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utf8FromWide(c.wide), c.utf8);
    EXPECT_EQ(WideFromUtf8(c.utf8), c.wide);
  }
}

TEST(Utf16Test, BrokenTextBecomesReplacementCharacters) {
  // A lone high surrogate has no partner, so it cannot be encoded as it stands.
  EXPECT_EQ(Utf8FromWide(std::wstring{L'A', static_cast<wchar_t>(0xD800), L'B'}),
            "A\xef\xbf\xbd"
            "B");
  EXPECT_EQ(WideFromUtf8("A\xff"
                         "B"),
            (std::wstring{L'A', static_cast<wchar_t>(0xFFFD), L'B'}));
}

}  // namespace
}  // namespace otpix::base
