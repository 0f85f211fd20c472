/*
 * Checks that GetToolErrorText turns 16-bit tool error codes into fixed texts. Listed codes give
 * their own stored text. In these cases, low bytes 0xFD, 0xFE and 0xFF give one general text
 * whatever the high byte, and unlisted codes, zero included, give the unknown text.
 */
#include <gtest/gtest.h>

#include "toollink/ToolErrorText.h"

namespace otpix::toollink {
namespace {

TEST(ToolErrorTextTest, GivesTheStoredTexts) {
  // Some texts differ only slightly between codes, as "No." for 0x0A02 and "No" for 0x1202 do, so
  // each is compared exactly.
  const std::pair<std::uint16_t, const char*> cases[] = {
      {0x0001, "Queue not flushed"},
      {0x0003, "Timeout during operation"},
      {0x000F, "Comms error"},
      {0x0E02, "Burn time invalid"},
      {0x0B04, "KVR412 in wrong test state"},
      {0x1204, "KVR412 in wrong test state"},
      {0x0A02, "No. of Bytes exceed maximum"},
      {0x1202, "No of Bytes exceed maximum"},
      {0x0801, "ID out of Range (> 0xF)"},
      {0x1F03, "Pullups Invalid"},
      {0xC202, "I/O test failed while IO should have been high"},
      {0x2401, "Parameter not found"},
      {0x5102, "Error finishing programming session"},
  };
  for (const auto& [code, text] : cases) EXPECT_EQ(GetToolErrorText(code), text) << code;
}

TEST(ToolErrorTextTest, ReducesFaultsOfAnyCommandToTheGeneralCodes) {
  // 0x00FE and 0x0EFE give the same text, as do 0x12FF and 0xFFFF, so only the low byte decides
  // here.
  const std::pair<std::uint16_t, const char*> cases[] = {
      {0x0EFE, "Invalid Parameter"}, {0x12FF, "Invalid Command"}, {0x16FD, "RF Comms Timeout"},
      {0x00FE, "Invalid Parameter"}, {0xFFFF, "Invalid Command"},
  };
  for (const auto& [code, text] : cases) EXPECT_EQ(GetToolErrorText(code), text) << code;
}

TEST(ToolErrorTextTest, UnknownCodesAndZeroHaveTheUnknownText) {
  // 0x0010 lies just past the listed 0x000F, and 0xFFFC lies just below the general low bytes.
  for (const std::uint16_t code : {0x0000, 0x0C06, 0x1D01, 0x0010, 0x4101, 0xFFFC}) {
    EXPECT_EQ(GetToolErrorText(code), "Unknown error code") << code;
  }
}

}  // namespace
}  // namespace otpix::toollink
