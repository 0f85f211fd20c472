/*
 * Checks LoadRamImage, which fills a RamImage with a fill byte and then copies in data records of
 * Intel HEX text, either given or built in. The skipped records here are the one beyond the image
 * and the one with non-hex digits.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "devicedata/RamImage.h"

namespace otpix::devicedata {
namespace {

TEST(RamImageTest, StoresDataRecordsOnlyAndFillsTheRest) {
  RamImage image;
  LoadRamImage(image, 0xEE,
               ":0418000001020304DE\r\n"
               ":00000001FF\r\n"
               ":02000004FFFFFC\r\n"
               ":0218040099AA00\n"
               ":02800000AABB00\n"  // beyond the image: skipped
               ":02000000ZZ00\n");
  EXPECT_EQ(image[0x1800], 0x01);
  EXPECT_EQ(image[0x1803], 0x04);
  EXPECT_EQ(image[0x1804], 0x99);
  EXPECT_EQ(image[0x1805], 0xAA);
  // 0x1806 lies just past the two-byte record at 0x1804, so it keeps the fill value 0xEE.
  EXPECT_EQ(image[0x1806], 0xEE);
  EXPECT_EQ(image[0x0000], 0xEE);
}

TEST(RamImageTest, BuiltInImageCoversTheDownloadedBlock) {
  RamImage image;
  ASSERT_TRUE(LoadRamImage(image, 0));
  const bool anyData =
      std::any_of(image.begin() + kRamBlockStart, image.begin() + kRamBlockStart + kRamBlockSize,
                  [](std::uint8_t byte) { return byte != 0; });
  EXPECT_TRUE(anyData);
}

}  // namespace
}  // namespace otpix::devicedata
