/*
 * Checks Crc16CcittFalse against known values: the check value 0x29B1 of "123456789", and 0xFFFF,
 * the starting value, for empty input.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "editor/Crc16.h"

namespace otpix::editor {
namespace {

std::uint16_t CrcOf(std::string_view text) {
  return Crc16CcittFalse({reinterpret_cast<const unsigned char*>(text.data()), text.size()});
}

TEST(Crc16CcittFalse, KnownValues) {
  EXPECT_EQ(CrcOf("123456789"), 0x29B1);
  EXPECT_EQ(CrcOf(""), 0xFFFF);
  EXPECT_EQ(CrcOf("A"), 0xB915);
}

}  // namespace
}  // namespace otpix::editor
