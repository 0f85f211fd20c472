/*
 * Implements the bit-string and hexadecimal conversions and the mask helpers over plain
 * characters, with no locale involved. The two hex parsers share one template that rejects
 * overflow before any bits are lost.
 */
#include "editor/TextHelpers.h"

#include <algorithm>
#include <limits>

namespace otpix::editor {
namespace {

constexpr std::string_view kHexDigits = "0123456789ABCDEF";

std::optional<unsigned> HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return static_cast<unsigned>(c - '0');
  if (c >= 'A' && c <= 'F') return static_cast<unsigned>(c - 'A' + 10);
  if (c >= 'a' && c <= 'f') return static_cast<unsigned>(c - 'a' + 10);
  return std::nullopt;
}

template <typename Unsigned>
std::optional<Unsigned> ParseHex(std::string_view text) {
  if (text.empty()) return std::nullopt;
  Unsigned value = 0;
  for (char c : text) {
    const std::optional<unsigned> digit = HexDigitValue(c);
    // Before each shift the value must fit in four fewer bits. For 32 bits, "FFFFFFFF" passes,
    // "1FFFFFFFF" fails at its ninth digit, and leading zeros never fail.
    if (!digit || value > (std::numeric_limits<Unsigned>::max() >> 4)) return std::nullopt;
    value = static_cast<Unsigned>((value << 4) | *digit);
  }
  return value;
}

}  // namespace

std::string BinToHex(std::string_view bits, int bitCount) {
  std::string hex;
  for (int group = 0; group < bitCount / 4; ++group) {
    const std::size_t start = static_cast<std::size_t>(group) * 4;
    const std::string_view digits =
        start < bits.size() ? bits.substr(start, 4) : std::string_view{};
    hex += kHexDigits[BinToInt(digits) & 0xF];
  }
  return hex;
}

std::uint64_t BinToInt(std::string_view bits) {
  std::uint64_t value = 0;
  // Characters beyond the 64th shift the earliest ones out of the result.
  for (char c : bits) value = (value << 1) | (c == '1' ? 1u : 0u);
  return value;
}

std::optional<std::string> IntToBin(std::uint64_t value, int width) {
  // The width < 64 guard avoids a shift by 64 or more; at such widths any value fits. Example: 5
  // with width 2 fails since 5 >> 2 is 1; with width 3 it gives "101".
  if (width < 0 || (width < 64 && (value >> width) != 0)) return std::nullopt;
  std::string bits(static_cast<std::size_t>(width), '0');
  for (int bit = 0; bit < width && bit < 64; ++bit) {
    if ((value >> bit) & 1u) bits[bits.size() - 1 - static_cast<std::size_t>(bit)] = '1';
  }
  return bits;
}

std::optional<std::uint32_t> HexToInt(std::string_view text) {
  return ParseHex<std::uint32_t>(text);
}

std::optional<std::uint64_t> HexToInt64(std::string_view text) {
  return ParseHex<std::uint64_t>(text);
}

std::int64_t IntPower(std::int64_t base, int exponent) {
  std::int64_t result = 1;
  for (int i = 0; i < exponent; ++i) result *= base;
  return result;
}

std::string RemoveMaskedChars(std::string_view text, std::string_view mask) {
  std::string kept;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i >= mask.size() || mask[i] != '0') kept += text[i];
  }
  return kept;
}

std::string InsertMaskedZeros(std::string_view text, std::string_view mask) {
  std::string widened(text);
  for (std::size_t i = 0; i < mask.size(); ++i) {
    // Positions refer to the string as it grows: "AB" with "010" gives "0AB" and then "0A0B".
    if (mask[i] == '0') widened.insert(std::min(i, widened.size()), 1, '0');
  }
  return widened;
}

std::vector<std::string> SplitText(std::string_view text, char separator) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  // Each search resumes after the last separator, so "a,,b" gives "a", "", "b", and an empty text
  // gives one empty field.
  for (std::size_t pos = text.find(separator); pos != std::string_view::npos;
       pos = text.find(separator, start)) {
    fields.emplace_back(text.substr(start, pos - start));
    start = pos + 1;
  }
  fields.emplace_back(text.substr(start));
  return fields;
}

}  // namespace otpix::editor
