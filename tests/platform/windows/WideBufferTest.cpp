/*
 * Checks that Utf8FromWideBuffer ends a device string at its first null, takes the whole buffer
 * when there is none, and turns an empty buffer into an empty string.
 */
#include <gtest/gtest.h>

#include <array>

#include "platform/windows/WideBuffer.h"

namespace otpix::platform::windows {
namespace {

TEST(WideBufferTest, DeviceStringEndsAtItsNullOrAtTheEndOfTheBuffer) {
  const std::array<wchar_t, 8> terminated{L'A', L'1', L'\0', L'X', L'Y', L'Z', L'\0', L'\0'};
  EXPECT_EQ(Utf8FromWideBuffer(terminated), "A1");
  const std::array<wchar_t, 4> full{L'S', L'N', L'4', L'2'};
  EXPECT_EQ(Utf8FromWideBuffer(full), "SN42");
  EXPECT_EQ(Utf8FromWideBuffer({}), "");
}

}  // namespace
}  // namespace otpix::platform::windows
