/*
 * Converts between the fuse bit string and the hexadecimal text a family shows. Formatting drops
 * the digits above the fuse count, cuts the layout's window and applies its mask. Decoding widens
 * the text back over the mask and rebuilds six bytes from the layout's fields.
 */
#include "editor/FuseString.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "editor/FamilyChoice.h"
#include "editor/TextHelpers.h"

namespace otpix::editor {
namespace {

// Text.substr that clamps like a Copy past the end of a text.
std::string_view Slice(std::string_view text, int position, int length) {
  // Position is 1-based like Copy: Slice("ABCDEF", 3, 2) is "CD", and a length past the end is cut
  // short.
  const auto start = static_cast<std::size_t>(std::max(position - 1, 0));
  if (start >= text.size() || length <= 0) return {};
  return text.substr(start, static_cast<std::size_t>(length));
}

}  // namespace

std::string FormatFuseString(std::string_view bits, int nrFuses, const FamilyChoice& choice) {
  const std::string hex = BinToHex(bits, choice.FKVR500 ? 48 : 32);
  // Example: nrFuses 24 keeps the last 6 of 8 digits; a count above the hex width keeps all digits
  // and a negative one keeps none.
  const auto keep = std::min(static_cast<std::size_t>(std::max(nrFuses, 0) / 4), hex.size());
  const std::string_view kept = std::string_view(hex).substr(hex.size() - keep);
  const families::FuseStringLayout& layout = FuseStringLayoutOf(choice);
  return RemoveMaskedChars(Slice(kept, layout.windowStart, layout.windowLength), layout.mask);
}

std::optional<std::string> DecodeFuseString(std::string_view text, const FamilyChoice& choice) {
  const families::FuseStringLayout& layout = FuseStringLayoutOf(choice);
  if (static_cast<int>(text.size()) != layout.width || !HexToInt64(text)) return std::nullopt;
  const std::string widened = InsertMaskedZeros(text, layout.mask);
  std::array<std::uint64_t, 6> bytes{};
  for (const families::HexField& field : layout.bytes) {
    const std::optional<std::uint32_t> value =
        HexToInt(Slice(widened, field.position, field.length));
    if (!value) return std::nullopt;
    bytes[static_cast<std::size_t>(field.index)] = *value;
  }
  std::string bits;
  // Byte 5 goes first, so the result is always 48 characters with bit 0 last, whatever the family.
  for (auto byte = bytes.rbegin(); byte != bytes.rend(); ++byte) bits += *IntToBin(*byte, 8);
  return bits;
}

}  // namespace otpix::editor
