#include "sim/RamProgram.h"

#include <charconv>
#include <cstddef>
#include <optional>

#include "devicedata/EmbeddedResources.h"

namespace otpix::sim {
namespace {

constexpr std::size_t ImageSize = 32768;
constexpr std::size_t BlockStart = 0x1800;
constexpr std::size_t BlockSize = 0x400;

std::optional<unsigned> HexField(std::string_view line, std::size_t at, std::size_t digits) {
  if (at + digits > line.size()) return std::nullopt;
  unsigned value = 0;
  const char* first = line.data() + at;
  const auto [end, error] = std::from_chars(first, first + digits, value, 16);
  if (error != std::errc{} || end != first + digits) return std::nullopt;
  return value;
}

// Stores one record line into the image; false when the line is malformed.
bool StoreRecord(std::string_view line, std::vector<std::uint8_t>& image) {
  if (line.empty()) return true;
  const auto count = HexField(line, 1, 2);
  const auto address = HexField(line, 3, 4);
  const auto type = HexField(line, 7, 2);
  if (line[0] != ':' || !count || !address || !type) return false;
  if (*type != 0) return true;
  if (*address + *count > image.size()) return false;
  for (unsigned k = 0; k < *count; ++k) {
    const auto byte = HexField(line, 9 + 2 * k, 2);
    if (!byte) return false;
    image[*address + k] = static_cast<std::uint8_t>(*byte);
  }
  return true;
}

}  // namespace

std::vector<std::uint8_t> RamProgramBlockFromHex(std::string_view hexText) {
  std::vector<std::uint8_t> image(ImageSize, 0);
  while (!hexText.empty()) {
    const std::size_t end = hexText.find('\n');
    std::string_view line = hexText.substr(0, end);
    hexText.remove_prefix(end == std::string_view::npos ? hexText.size() : end + 1);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
    if (!StoreRecord(line, image)) return {};
  }
  return {image.begin() + BlockStart, image.begin() + BlockStart + BlockSize};
}

const std::vector<std::uint8_t>& RamProgramBlock() {
  static const std::vector<std::uint8_t> block = [] {
    const auto resource = devicedata::FindEmbeddedResource("PRAMHEX");
    if (!resource) return std::vector<std::uint8_t>{};
    return RamProgramBlockFromHex(
        std::string_view(reinterpret_cast<const char*>(resource->data()), resource->size()));
  }();
  return block;
}

}  // namespace otpix::sim
