/*
 * Builds a 32768-byte RAM image from Intel HEX text. The buffer is filled first; then each line,
 * split at LF with any CR removed, is read as one record, and data records are copied to their
 * address. A bad line is dropped alone and the load goes on.
 */
#include "devicedata/RamImage.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "devicedata/EmbeddedResources.h"

namespace otpix::devicedata {
namespace {

// from_chars must use all size digits, so a line too short or a non-hex character fails the field.
std::optional<unsigned> HexField(std::string_view line, std::size_t position, std::size_t size) {
  if (position + size > line.size()) return std::nullopt;
  unsigned value = 0;
  const char* first = line.data() + position;
  const auto [end, error] = std::from_chars(first, first + size, value, 16);
  if (error != std::errc{} || end != first + size) return std::nullopt;
  return value;
}

void StoreRecord(RamImage& image, std::string_view line) {
  if (line.starts_with(":00")) return;
  const auto count = HexField(line, 1, 2);
  const auto address = HexField(line, 3, 4);
  const auto type = HexField(line, 7, 2);
  if (!count || !address || !type || *type != 0) return;
  // E.g. address 0x7FF0 with count 0x20 ends at 0x8010, past 32768, so nothing of that record is
  // stored.
  if (*address + *count > image.size()) return;
  for (unsigned k = 0; k < *count; ++k) {
    const auto byte = HexField(line, 9 + 2 * k, 2);
    // A bad byte stops the record, but the bytes before it stay stored.
    if (!byte) return;
    image[*address + k] = static_cast<std::uint8_t>(*byte);
  }
}

}  // namespace

void LoadRamImage(RamImage& image, std::uint8_t fill, std::string_view intelHex) {
  image.fill(fill);
  while (!intelHex.empty()) {
    const auto end = intelHex.find('\n');
    std::string_view line = intelHex.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    StoreRecord(image, line);
    if (end == std::string_view::npos) break;
    intelHex.remove_prefix(end + 1);
  }
}

bool LoadRamImage(RamImage& image, std::uint8_t fill) {
  const auto resource = devicedata::FindEmbeddedResource("PRAMHEX");
  if (!resource) {
    image.fill(fill);
    return false;
  }
  LoadRamImage(image, fill,
               std::string_view(reinterpret_cast<const char*>(resource->data()), resource->size()));
  return true;
}

}  // namespace otpix::devicedata
