#include <gtest/gtest.h>

#include <vector>

#include "platform/ReportDescriptor.h"

namespace otpix::platform {
namespace {

using Bytes = std::vector<std::uint8_t>;

struct DescriptorCase {
  const char* name;
  Bytes descriptor;
  std::optional<ReportLengths> expected;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const DescriptorCase& c, std::ostream* os) {
  *os << c.name;
}

// Short items used below: 0x75 Report Size, 0x95 Report Count, 0x85 Report ID, 0x81 Input,
// 0x91 Output, 0xB1 Feature, 0xA4 Push, 0xB4 Pop, 0x06 Usage Page (2 bytes), 0xA1 Collection,
// 0xC0 End Collection.
const DescriptorCase kCases[] = {
    {"VendorToolWithoutReportIds",
     {0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01,  // vendor page, application collection
      0x75, 0x08, 0x95, 0x40, 0x81, 0x02,        // 64 input bytes
      0x75, 0x08, 0x95, 0x40, 0x91, 0x02,        // 64 output bytes
      0xC0},
     ReportLengths{65, 65, false}},
    {"NumberedReportsTakeTheLongestPerDirection",
     {0x85, 0x01, 0x75, 0x08, 0x95, 0x08, 0x81, 0x02,  // ID 1: 8 input bytes
      0x85, 0x02, 0x95, 0x20, 0x81, 0x02,              // ID 2: 32 input bytes
      0x85, 0x01, 0x95, 0x3F, 0x91, 0x02,              // ID 1: 63 output bytes
      0x85, 0x03, 0x95, 0xFF, 0xB1, 0x02},             // a feature report is not counted
     ReportLengths{33, 64, true}},
    {"BitFieldsAddUpWithinOneReport",
     {0x75, 0x01, 0x95, 0x03, 0x81, 0x02,   // three 1-bit buttons
      0x75, 0x05, 0x95, 0x01, 0x81, 0x01,   // padding to a byte
      0x75, 0x08, 0x95, 0x02, 0x81, 0x06},  // two relative bytes
     ReportLengths{4, 0, false}},
    {"OddBitCountRoundsUp", {0x75, 0x01, 0x95, 0x09, 0x81, 0x02}, ReportLengths{3, 0, false}},
    {"PopRestoresPushedGlobals",
     {0x75, 0x08, 0x95, 0x10, 0xA4,  // push size 8, count 16
      0x95, 0x40, 0x91, 0x02,        // 64 output bytes
      0xB4, 0x81, 0x02},             // back to 16 input bytes
     ReportLengths{17, 65, false}},
    {"FourByteItemDataIsLittleEndian",
     {0x77, 0x08, 0x00, 0x00, 0x00, 0x97, 0x20, 0x00, 0x00, 0x00, 0x81, 0x02},
     ReportLengths{33, 0, false}},
    {"LongItemsAreSkipped",
     {0xFE, 0x02, 0x10, 0xAA, 0xBB, 0x75, 0x08, 0x95, 0x04, 0x81, 0x02},
     ReportLengths{5, 0, false}},
    {"EmptyDescriptorHasNoReports", {}, ReportLengths{0, 0, false}},
    {"ItemCutShortIsRejected", {0x75, 0x08, 0x96, 0x40}, std::nullopt},
    {"LongItemCutShortIsRejected", {0xFE, 0x05, 0x10, 0xAA}, std::nullopt},
    {"PopWithoutPushIsRejected", {0xB4}, std::nullopt},
    {"ReportLongerThanAnyDeviceIsRejected",
     {0x75, 0x20, 0x97, 0xFF, 0xFF, 0xFF, 0xFF, 0x81, 0x02},
     std::nullopt},
};

class ReportDescriptorTest : public testing::TestWithParam<DescriptorCase> {};

TEST_P(ReportDescriptorTest, GivesTheLongestReports) {
  const auto parsed = ParseReportDescriptor(GetParam().descriptor);
  ASSERT_EQ(parsed.has_value(), GetParam().expected.has_value());
  if (!parsed) return;
  EXPECT_EQ(parsed->input, GetParam().expected->input);
  EXPECT_EQ(parsed->output, GetParam().expected->output);
  EXPECT_EQ(parsed->numberedReports, GetParam().expected->numberedReports);
}

INSTANTIATE_TEST_SUITE_P(Descriptors, ReportDescriptorTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace otpix::platform
