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
  for (const auto& c : cases) EXPECT_EQ(HexDigits(c.value, c.digits), c.text);
}

}  // namespace
}  // namespace otpix::base
