/*
 * Checks that conversions between wide strings and UTF-8 are exact both ways, that a lone
 * surrogate or an invalid byte turns into U+FFFD, and that Utf8FromWideBuffer stops at the first
 * null or at the end of the buffer.
 */
#include <gtest/gtest.h>

#include <array>

#include "platform/windows/Utf16Text.h"

namespace otpix::platform::windows {
namespace {

TEST(Utf16TextTest, TextCrossesTheEdgeBothWays) {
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
  // Every case is converted in both directions, so the mapping has to be exact each way. The
  // surrogate pair must become one four-byte character.
  for (const auto& c : cases) {
    EXPECT_EQ(Utf8FromWide(c.wide), c.utf8);
    EXPECT_EQ(WideFromUtf8(c.utf8), c.wide);
  }
}

TEST(Utf16TextTest, BrokenTextBecomesReplacementCharacters) {
  // The unpaired surrogate 0xD800 becomes EF BF BD, the UTF-8 form of U+FFFD, and the letters on
  // either side are kept.
  EXPECT_EQ(Utf8FromWide(std::wstring{L'A', static_cast<wchar_t>(0xD800), L'B'}),
            "A\xef\xbf\xbd"
            "B");
  EXPECT_EQ(WideFromUtf8("A\xff"
                         "B"),
            (std::wstring{L'A', static_cast<wchar_t>(0xFFFD), L'B'}));
}

TEST(Utf16TextTest, DeviceStringEndsAtItsNullOrAtTheEndOfTheBuffer) {
  const std::array<wchar_t, 8> terminated{L'A', L'1', L'\0', L'X', L'Y', L'Z', L'\0', L'\0'};
  // Text after the first null is dropped, even though the array holds more.
  EXPECT_EQ(Utf8FromWideBuffer(terminated), "A1");
  const std::array<wchar_t, 4> full{L'S', L'N', L'4', L'2'};
  EXPECT_EQ(Utf8FromWideBuffer(full), "SN42");
  EXPECT_EQ(Utf8FromWideBuffer({}), "");
}

}  // namespace
}  // namespace otpix::platform::windows
