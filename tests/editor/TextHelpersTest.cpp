/*
 * Tests the editor's conversions between binary, hexadecimal and integer text, the mask helpers
 * that drop or insert digits, and field splitting.
 */
#include <gtest/gtest.h>

#include "editor/TextHelpers.h"

namespace otpix::editor {
namespace {

TEST(TextHelpers, BinaryAndHexadecimalConversions) {
  // Four bits make one hex digit, so 36 bits give 9 digits; the final 0010 0000 1010 reads 20A.
  EXPECT_EQ(BinToHex("000000000000000000000000001000001010", 36), "00000020A");
  EXPECT_EQ(BinToHex("1111", 8), "F0");  // a group past the end counts as zeros
  EXPECT_EQ(BinToInt("00101"), 5u);
  EXPECT_EQ(BinToInt("1x1"), 5u);  // anything but "1" counts as "0"
  EXPECT_EQ(IntToBin(5, 4), "0101");
  EXPECT_EQ(IntToBin(0, 0), "");
  // 16 needs five binary digits, so a width of 4 gives nullopt rather than a truncated value.
  EXPECT_EQ(IntToBin(16, 4), std::nullopt);
  EXPECT_EQ(HexToInt("7fFf"), 0x7FFFu);
  EXPECT_EQ(HexToInt("FFFFFFFF"), 0xFFFFFFFFu);
  EXPECT_EQ(HexToInt64("123456789ABC"), 0x123456789ABCu);
  EXPECT_EQ(IntPower(3, 4), 81);
  EXPECT_EQ(IntPower(3, 0), 1);
  // A negative exponent gives 1, the same as exponent 0.
  EXPECT_EQ(IntPower(3, -2), 1);
}

TEST(TextHelpers, HexRefusesWhatIsNotAHexNumber) {
  // Empty text, spaces, a 0x prefix, a sign and nine digits (more than 32 bits) are all refused.
  for (const char* text : {"", " 1", "1G", "0x10", "-1", "100000000"}) {
    EXPECT_EQ(HexToInt(text), std::nullopt) << text;
  }
  EXPECT_EQ(HexToInt64("10000000000000000"), std::nullopt);
}

TEST(TextHelpers, MasksRemoveAndInsertDigits) {
  struct Case {
    const char* widened;
    const char* mask;
    const char* shown;
  };
  for (const Case& c :
       {Case{"0A1234567", "101111111", "01234567"}, Case{"001234567", "101111111", "01234567"},
        Case{"5000000", "1000000", "5"}, Case{"123", "", "123"}}) {
    // Characters under a '0' in the mask are dropped, and an empty mask keeps the whole text.
    EXPECT_EQ(RemoveMaskedChars(c.widened, c.mask), c.shown) << c.widened;
  }
  // Wherever the mask has '0', a '0' is inserted, the reverse of RemoveMaskedChars.
  EXPECT_EQ(InsertMaskedZeros("01234567", "101111111"), "001234567");
  EXPECT_EQ(InsertMaskedZeros("5", "1000000"), "5000000");
  EXPECT_EQ(InsertMaskedZeros("", "00"), "00");
}

TEST(TextHelpers, SplitTextGivesOneFieldMoreThanSeparators) {
  using Fields = std::vector<std::string>;
  EXPECT_EQ(SplitText("", '|'), Fields{""});
  EXPECT_EQ(SplitText("a|b", '|'), (Fields{"a", "b"}));
  EXPECT_EQ(SplitText("a||b|", '|'), (Fields{"a", "", "b", ""}));
}

}  // namespace
}  // namespace otpix::editor
