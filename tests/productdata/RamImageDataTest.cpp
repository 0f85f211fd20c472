// The RAM image PRAMHEX: valid Intel HEX covering 0x0000-0x1E9D, and the test-mode block that
// the connection downloads into KSC620 and KSC630 chips, recognisable by its header and CRC.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "devicedata/EmbeddedResources.h"
#include "editor/Crc16.h"

namespace otpix::productdata {
namespace {

// One decoded record; data excludes the byte count, address, type and checksum bytes.
struct Record {
  int type = 0;
  int address = 0;
  std::vector<unsigned char> data;
};

// One line of Intel HEX; fails the test on a malformed line or a wrong checksum.
Record ReadRecord(const std::string& line) {
  Record record;
  // The shortest record is ':' plus five bytes as hex pairs, hence at least 11 characters and
  // always an odd length.
  EXPECT_TRUE(line.size() >= 11 && line.size() % 2 == 1 && line[0] == ':') << line;
  std::vector<unsigned char> bytes;
  for (std::size_t at = 1; at + 1 < line.size(); at += 2) {
    bytes.push_back(static_cast<unsigned char>(std::stoi(line.substr(at, 2), nullptr, 16)));
  }
  unsigned sum = 0;
  for (unsigned char byte : bytes) sum += byte;
  // All bytes including the checksum sum to zero mod 256; e.g. the end record :00000001FF gives
  // 0x01 + 0xFF = 0x100.
  EXPECT_EQ(sum & 0xFF, 0u) << "checksum of " << line;
  // The first byte counts data bytes only; count, address, type and checksum add five more.
  if (bytes.size() < 5 || bytes[0] + 5u != bytes.size()) {
    ADD_FAILURE() << "byte count of " << line;
    return record;
  }
  // Big-endian address.
  record.address = bytes[1] << 8 | bytes[2];
  record.type = bytes[3];
  record.data.assign(bytes.begin() + 4, bytes.end() - 1);
  return record;
}

int Word(const std::vector<unsigned char>& image, int at) {
  return image[at] << 8 | image[at + 1];
}

TEST(RamImageData, PramhexCoversTheImageAndCarriesAValidTestModeBlock) {
  const auto resource = devicedata::FindEmbeddedResource("PRAMHEX");
  ASSERT_TRUE(resource);
  std::istringstream text(std::string(resource->begin(), resource->end()));
  std::vector<Record> records;
  for (std::string line; std::getline(text, line);) {
    ASSERT_TRUE(!line.empty() && line.back() == '\r') << "line without CR LF: " << line;
    line.pop_back();
    records.push_back(ReadRecord(line));
  }
  ASSERT_GE(records.size(), 3u);
  // Intel HEX framing: an extended linear address record of zero first, the end-of-file record
  // last.
  EXPECT_EQ(records.front().type, 4);
  EXPECT_EQ(records.front().data, (std::vector<unsigned char>{0, 0}));
  EXPECT_EQ(records.back().type, 1);

  std::vector<unsigned char> image;
  for (std::size_t k = 1; k + 1 < records.size(); ++k) {
    ASSERT_EQ(records[k].type, 0);
    // Data records must start at 0 and follow each other without gap or overlap.
    ASSERT_EQ(records[k].address, static_cast<int>(image.size())) << "gap or overlap";
    image.insert(image.end(), records[k].data.begin(), records[k].data.end());
  }
  ASSERT_EQ(image.size(), 0x1E9Eu);

  EXPECT_EQ(Word(image, 0x1800), 0x6C30);
  // The word at 0x1804 holds the byte distance from 0x1806 to 0x1BFE, which is 0x3F8.
  EXPECT_EQ(Word(image, 0x1804), 0x1BFE - 0x1806);
  const std::span<const unsigned char> block(image.data() + 0x1800, 0x3FE);
  // The CRC runs over the 0x3FE bytes 0x1800 through 0x1BFD and is stored big-endian right after
  // them at 0x1BFE.
  EXPECT_EQ(editor::Crc16CcittFalse(block), Word(image, 0x1BFE));
}

}  // namespace
}  // namespace otpix::productdata
