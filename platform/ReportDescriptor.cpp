/*
 * Walks a HID report descriptor item by item, keeping the global report size, count and ID on a
 * push/pop stack. Per report ID, it adds up the bits each Input and Output main item declares. The
 * largest total in each direction becomes a byte length that includes the report-ID byte.
 */
#include "platform/ReportDescriptor.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace otpix::platform {
namespace {

// Item types and tags of the short items this parser cares about.
constexpr std::uint8_t kTypeMain = 0;
constexpr std::uint8_t kTypeGlobal = 1;
constexpr std::uint8_t kMainInput = 0x8;
constexpr std::uint8_t kMainOutput = 0x9;
constexpr std::uint8_t kGlobalReportSize = 0x7;
constexpr std::uint8_t kGlobalReportId = 0x8;
constexpr std::uint8_t kGlobalReportCount = 0x9;
constexpr std::uint8_t kGlobalPush = 0xA;
constexpr std::uint8_t kGlobalPop = 0xB;
constexpr std::uint8_t kLongItemPrefix = 0xFE;

// The kernel refuses reports longer than this, so a descriptor that declares one is corrupt.
constexpr std::uint64_t kLongestReportBytes = 16384;

// Push saves a copy of all three of these, and Pop restores them.
struct GlobalState {
  std::uint64_t reportSize = 0;
  std::uint64_t reportCount = 0;
  std::uint32_t reportId = 0;
};

std::uint32_t LittleEndian(std::span<const std::uint8_t> data) {
  std::uint32_t value = 0;
  // Walks from the last byte down, so {0x34, 0x12} yields 0x1234; at most four bytes are read.
  for (std::size_t i = data.size(); i > 0; --i) value = (value << 8) | data[i - 1];
  return value;
}

std::size_t LongestReport(const std::map<std::uint32_t, std::uint64_t>& bitsPerReport) {
  std::uint64_t longestBits = 0;
  for (const auto& [id, bits] : bitsPerReport) longestBits = std::max(longestBits, bits);
  if (bitsPerReport.empty()) return 0;
  // Rounds bits up to bytes and adds the report-ID byte: 64 counts of 8 bits are 512 bits, and
  // (512 + 7) / 8 + 1 = 65.
  return static_cast<std::size_t>((longestBits + 7) / 8 + 1);
}

}  // namespace

std::optional<ReportLengths> ParseReportDescriptor(std::span<const std::uint8_t> descriptor) {
  GlobalState globals;
  std::vector<GlobalState> pushed;
  std::map<std::uint32_t, std::uint64_t> inputBits;
  std::map<std::uint32_t, std::uint64_t> outputBits;
  bool numbered = false;

  std::size_t pos = 0;
  while (pos < descriptor.size()) {
    const std::uint8_t prefix = descriptor[pos];
    if (prefix == kLongItemPrefix) {
      // Long items carry no report layout; skip prefix, size, tag and data.
      if (pos + 1 >= descriptor.size()) return std::nullopt;
      pos += 3 + descriptor[pos + 1];
      if (pos > descriptor.size()) return std::nullopt;
      continue;
    }
    const std::size_t sizeCode = prefix & 0x3;
    // The two low bits of the prefix give the data size (code 3 means 4 bytes), bits 2-3 give the
    // type and bits 4-7 give the tag.
    const std::size_t dataSize = sizeCode == 3 ? 4 : sizeCode;
    if (pos + 1 + dataSize > descriptor.size()) return std::nullopt;
    const std::uint32_t data = LittleEndian(descriptor.subspan(pos + 1, dataSize));
    const std::uint8_t type = (prefix >> 2) & 0x3;
    const std::uint8_t tag = prefix >> 4;
    pos += 1 + dataSize;

    if (type == kTypeGlobal) {
      switch (tag) {
        case kGlobalReportSize:
          globals.reportSize = data;
          break;
        case kGlobalReportCount:
          globals.reportCount = data;
          break;
        case kGlobalReportId:
          globals.reportId = data;
          numbered = true;
          break;
        case kGlobalPush:
          pushed.push_back(globals);
          break;
        case kGlobalPop:
          if (pushed.empty()) return std::nullopt;
          globals = pushed.back();
          pushed.pop_back();
          break;
        default:
          break;
      }
    } else if (type == kTypeMain && (tag == kMainInput || tag == kMainOutput)) {
      // E.g. 0x75 0x08, 0x95 0x40, 0x81 0x02 adds 8 × 64 = 512 input bits to report 0; a later
      // item with the same ID adds to that total.
      auto& bits = (tag == kMainInput ? inputBits : outputBits)[globals.reportId];
      bits += globals.reportSize * globals.reportCount;
      // This is checked after each item, so the total stays far inside uint64: one item adds at
      // most the product of two 32-bit values.
      if (bits > kLongestReportBytes * 8) return std::nullopt;
    }
  }
  return ReportLengths{LongestReport(inputBits), LongestReport(outputBits), numbered};
}

}  // namespace otpix::platform
