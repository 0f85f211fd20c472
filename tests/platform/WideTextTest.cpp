/*
 * Checks the conversion of hidapi's wide strings to UTF-8, including a null pointer, two-, three-
 * and four-byte characters, and values that are not Unicode code points.
 */
#include <gtest/gtest.h>

#include "platform/WideText.h"

namespace otpix::platform {
namespace {

TEST(WideTextTest, ConvertsHidapiStringsToUtf8) {
  // One value beyond the last code point and one lone surrogate; each converts to the replacement
  // character EF BF BD.
  const wchar_t outOfRange[] = {L'A', static_cast<wchar_t>(0x110000), L'\0'};
  const wchar_t surrogate[] = {static_cast<wchar_t>(0xD800), L'\0'};
  const struct {
    const wchar_t* wide;
    std::string utf8;
  } cases[] = {
      {nullptr, ""},
      {L"", ""},
      {L"UT530 Config Tool", "UT530 Config Tool"},
      {L"K\u00e4lte \u20ac", "K\xC3\xA4lte \xE2\x82\xAC"},
      {L"\U0001F50C", "\xF0\x9F\x94\x8C"},
      {outOfRange, "A\xEF\xBF\xBD"},
      {surrogate, "\xEF\xBF\xBD"},
  };
  for (const auto& c : cases) EXPECT_EQ(WideToUtf8(c.wide), c.utf8);
}

}  // namespace
}  // namespace otpix::platform
