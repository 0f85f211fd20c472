/*
 * Checks the text helpers: case folding and case-insensitive comparison touch ASCII letters only,
 * Trim removes white space at both ends, HexDigits pads upper-case hex to a width without cutting,
 * and VisibleControls writes control characters and broken UTF-8 as escapes while keeping newlines
 * and valid UTF-8.
 */
#include <gtest/gtest.h>

#include "base/Text.h"

namespace otpix::base {
namespace {

TEST(TextTest, NamesCompareWithoutLetterCase) {
  const struct {
    const char* a;
    const char* b;
    bool equal;
  } cases[] = {{"KSC536", "ksc536", true}, {"Ut540", "uT540", true},    {"", "", true},
               {"KSC536", "KSC53", false}, {"KSC536", "KSC537", false}, {"a\xe4", "A\xc4", false}};
  // Bytes above ASCII are compared as they are, so the last pair differs.
  for (const auto& c : cases) EXPECT_EQ(EqualIgnoringCase(c.a, c.b), c.equal) << c.a << " " << c.b;
}

TEST(TextTest, UpperAndLowerCaseChangeAsciiLettersOnly) {
  EXPECT_EQ(ToUpper("ksc420d-1\xe4"), "KSC420D-1\xe4");
  EXPECT_EQ(ToLower("Weak:NEVER\xc4"), "weak:never\xc4");
}

TEST(TextTest, TrimDropsWhiteSpaceAtBothEndsOnly) {
  EXPECT_EQ(Trim(" \t Kelvra Otpix\r\n"), "Kelvra Otpix");
  EXPECT_EQ(Trim(" \r\n "), "");
}

TEST(TextTest, HexDigitsPadToTheWidthAndNeverCut) {
  const struct {
    std::uint64_t value;
    int digits;
    const char* text;
  } cases[] = {{0, 4, "0000"},          {0x1F09, 4, "1F09"},
               {0xab, 2, "AB"},         {0x12345, 4, "12345"},
               {3, 12, "000000000003"}, {0xFFFFFFFFFFFFFFFF, 1, "FFFFFFFFFFFFFFFF"}};
  // A value wider than the width shows in full: 0x12345 at width 4 gives five digits.
  for (const auto& c : cases) EXPECT_EQ(HexDigits(c.value, c.digits), c.text);
}

TEST(TextTest, ControlCharactersAndBrokenUtf8AreShownNotObeyed) {
  const struct {
    std::string text;
    std::string shown;
  } cases[] = {
      {"\x1b]0;owned\a\x1b[2J", "\\x1B]0;owned\\x07\\x1B[2J"},
      {"tab\there\r\x7f", "tab\\x09here\\x0D\\x7F"},
      {"two\nlines", "two\nlines"},
      {"\xC2\x9B"
       "31m \xC2\x85",
       "\\u009B31m \\u0085"},
      {"K\xC3\xBC \xE2\x82\xAC \xF0\x9F\x94\x8C \xC2\xA0",
       "K\xC3\xBC \xE2\x82\xAC \xF0\x9F\x94\x8C \xC2\xA0"},
      {"\x9B"
       "2J \xC3 \xC0\xAF \xED\xA0\x80 \xF4\x90\x80\x80",
       "\\x9B2J \\xC3 \\xC0\\xAF \\xED\\xA0\\x80 \\xF4\\x90\\x80\\x80"},
      {std::string("nul\0end", 7), "nul\\x00end"},
  };
  for (const auto& c : cases) EXPECT_EQ(VisibleControls(c.text), c.shown) << c.shown;
}

}  // namespace
}  // namespace otpix::base
