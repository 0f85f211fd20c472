/*
 * Tests how raw hidapi bytes map to a report whose byte zero is always the report ID. Reads go
 * through ReadArea and then CompleteRead, and writes go through OutputBytes. The sysfs tests build
 * fake hidraw descriptor trees in a per-test temporary folder. They check that FramingForHidraw
 * takes report lengths from the descriptor, or falls back to 65 bytes for a direction it cannot
 * learn.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>

#include "platform/ReportFraming.h"
#include "platform/SysfsReportFraming.h"

namespace otpix::platform {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

// Simulates hidapi: copies the device's bytes into the read area and completes the report.
std::vector<std::uint8_t> ReadThrough(const ReportFraming& framing, std::vector<std::uint8_t> raw,
                                      std::size_t bufferSize) {
  // 0xEE marks bytes the framing never touched, so the checks can see how far padding reached.
  std::vector<std::uint8_t> buffer(bufferSize, 0xEE);
  const auto area = framing.ReadArea(buffer);
  // Copies no more than the area offered, as a driver filling a smaller buffer would.
  const std::size_t copied = std::min(area.size(), raw.size());
  std::copy_n(raw.begin(), copied, area.begin());
  // CompleteRead gets the count actually copied, so it can put in the zero ID and pad the
  // remainder.
  framing.CompleteRead(buffer, copied);
  return buffer;
}

TEST(ReportFramingTest, UnnumberedReportGetsReportIdZeroInFront) {
  const ReportFraming framing(5, 5, false);
  // Without report IDs the read area starts at byte 1, so the four device bytes land after a zero:
  // 00 21 02 00 07.
  EXPECT_THAT(ReadThrough(framing, {0x21, 0x02, 0x00, 0x07}, 5),
              ElementsAre(0x00, 0x21, 0x02, 0x00, 0x07));
}

TEST(ReportFramingTest, NumberedReportKeepsItsId) {
  const ReportFraming framing(5, 5, true);
  // With numbered reports the device's first byte is the ID, so the area starts at byte 0 and
  // nothing is inserted.
  EXPECT_THAT(ReadThrough(framing, {0x03, 0x21, 0x02, 0x00, 0x07}, 5),
              ElementsAre(0x03, 0x21, 0x02, 0x00, 0x07));
}

TEST(ReportFramingTest, ShortReadIsPaddedWithZerosUpToTheReportLengthOnly) {
  // A bigger caller buffer (the transport's 32 KiB array) is left alone past the report.
  EXPECT_THAT(ReadThrough(ReportFraming(4, 4, false), {0x5A}, 6),
              ElementsAre(0x00, 0x5A, 0x00, 0x00, 0xEE, 0xEE));
  // Report length 4: ID 02 and 5A are copied, bytes 2 and 3 become zero, and bytes 4 and 5 keep
  // 0xEE.
  EXPECT_THAT(ReadThrough(ReportFraming(4, 4, true), {0x02, 0x5A}, 6),
              ElementsAre(0x02, 0x5A, 0x00, 0x00, 0xEE, 0xEE));
}

TEST(ReportFramingTest, BufferShorterThanTheReportIsNeverOverrun) {
  // The 3-byte buffer holds the zero ID plus the first two device bytes; the other three are
  // dropped.
  EXPECT_THAT(ReadThrough(ReportFraming(65, 65, false), {1, 2, 3, 4, 5}, 3),
              ElementsAre(0x00, 1, 2));
  std::vector<std::uint8_t> empty;
  // An empty buffer yields an empty area instead of one starting past its end.
  EXPECT_TRUE(ReportFraming(65, 65, false).ReadArea(empty).empty());
}

TEST(ReportFramingTest, OutputIsAlwaysTheFullReportLengthWithByteZeroAsReportId) {
  const ReportFraming framing(4, 4, false);
  const std::array<std::uint8_t, 2> shortReport{0x00, 0x99};
  // A 2-byte input is zero-padded up to the output length of 4.
  EXPECT_THAT(framing.OutputBytes(shortReport), ElementsAre(0x00, 0x99, 0x00, 0x00));
  const std::array<std::uint8_t, 6> longBuffer{0x00, 1, 2, 3, 4, 5};
  // A 6-byte input is cut down to the output length of 4.
  EXPECT_THAT(framing.OutputBytes(longBuffer), ElementsAre(0x00, 1, 2, 3));
}

class SysfsReportFramingTest : public testing::Test {
 protected:
  void SetUp() override {
    // Each test gets its own folder named after the test, cleared before and after it runs.
    root_ = std::filesystem::path(testing::TempDir()) /
            testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(root_);
  }
  void TearDown() override { std::filesystem::remove_all(root_); }

  void WriteDescriptor(const std::string& node, const std::vector<std::uint8_t>& bytes) {
    // Mirrors the sysfs layout <node>/device/report_descriptor under the fake root.
    const auto folder = root_ / node / "device";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "report_descriptor", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }

  std::filesystem::path root_;
};

TEST_F(SysfsReportFramingTest, LengthsComeFromTheDevicesDescriptor) {
  // ID 2: 32 input bytes; ID 2: 16 output bytes.
  WriteDescriptor("hidraw3",
                  {0x85, 0x02, 0x75, 0x08, 0x95, 0x20, 0x81, 0x02, 0x95, 0x10, 0x91, 0x02});
  // The node /dev/hidraw3 is looked up as the folder hidraw3 under the given root.
  const auto framing = FramingForHidraw("/dev/hidraw3", root_);
  // 32 data bytes plus one ID byte give 33; 16 plus one give 17.
  EXPECT_EQ(framing.InputLength(), 33u);
  EXPECT_EQ(framing.OutputLength(), 17u);
  std::array<std::uint8_t, 33> report{};
  // A numbered report's area starts at byte 0, because the ID comes from the device.
  EXPECT_EQ(framing.ReadArea(report).data(), report.data()) << "numbered reports keep their ID";
}

TEST_F(SysfsReportFramingTest, MissingOrUnusableDescriptorFallsBackToTheToolReportLength) {
  WriteDescriptor("hidraw1", {0x75, 0x08, 0x96});                    // cut short
  WriteDescriptor("hidraw2", {0x75, 0x08, 0x95, 0x08, 0x81, 0x02});  // input only
  // hidraw0 has no descriptor, hidraw1's is cut short and the empty node names none, so all get 65
  // both ways; hidraw2 describes only 8 input bytes, giving input 9 while output falls back to 65.
  for (const auto& [node, input, output] :
       {std::tuple{"/dev/hidraw0", 65u, 65u}, std::tuple{"/dev/hidraw1", 65u, 65u},
        std::tuple{"/dev/hidraw2", 9u, 65u}, std::tuple{"", 65u, 65u}}) {
    const auto framing = FramingForHidraw(node, root_);
    EXPECT_EQ(framing.InputLength(), input) << node;
    EXPECT_EQ(framing.OutputLength(), output) << node;
  }
}

}  // namespace
}  // namespace otpix::platform
