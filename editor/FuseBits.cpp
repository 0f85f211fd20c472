/*
 * Builds and reads the fuse bit string by fuse number. ComposeFuseBits writes each enabled item's
 * selected pattern, then the fixed bits, through WritePattern. FieldValue reads an item's bits
 * back as a number, and the two finders map a number, or all zeros, to a choice index.
 */
#include "editor/FuseBits.h"

#include <algorithm>

#include "devicedata/DefinitionSyntax.h"
#include "editor/TextHelpers.h"

namespace otpix::editor {
namespace {

// Writes pattern over bits from..to: its first character is bit `to`, its last bit `from`.
// Bits outside the string or the pattern are left alone.
void WritePattern(std::string& bits, int from, int to, std::string_view pattern) {
  const int length = static_cast<int>(bits.size());
  const int patternLength = static_cast<int>(pattern.size());
  for (int bit = from; bit <= to; ++bit) {
    // Example: 32 bits, from 4, to 6, pattern "101": bit 4 takes pattern[2] at index 27, bit 6
    // takes pattern[0] at index 25; a shorter pattern leaves the range's top bits alone.
    const int patternIndex = patternLength - 1 - (bit - from);
    if (bit < 0 || bit >= length || patternIndex < 0) continue;
    bits[static_cast<std::size_t>(length - 1 - bit)] =
        pattern[static_cast<std::size_t>(patternIndex)];
  }
}

}  // namespace

std::string ComposeFuseBits(std::span<const devicedata::TItem> items,
                            const devicedata::TExternalFuseRecord& fixedBits, bool fkvr500) {
  std::string bits(fkvr500 ? 48 : 32, '0');
  for (const devicedata::TItem& item : items) {
    const auto selected = static_cast<std::size_t>(item.Selected);
    if (!item.Enabled || item.Selected < 0 || selected >= item.OptionData.size()) continue;
    WritePattern(bits, item.FromFuse, item.ToFuse, item.OptionData[selected]);
  }
  // Records are read in parallel up to the shortest of the three lists, and one with a non-decimal
  // end is skipped; written last, they override the items.
  const std::size_t fixedCount =
      std::min({fixedBits.FromFuse.size(), fixedBits.ToFuse.size(), fixedBits.Data.size()});
  for (std::size_t i = 0; i < fixedCount; ++i) {
    const std::optional<int> from = devicedata::ReadDecimal(fixedBits.FromFuse[i]);
    const std::optional<int> to = devicedata::ReadDecimal(fixedBits.ToFuse[i]);
    if (from && to) {
      WritePattern(bits, *from, *to, fixedBits.Data[i]);
    }
  }
  return bits;
}

unsigned FieldValue(std::string_view bits, const devicedata::TItem& item) {
  unsigned value = 0;
  const int length = static_cast<int>(bits.size());
  for (int bit = item.FromFuse; bit <= item.ToFuse && bit < length; ++bit) {
    // Stops after 32 bits so the shift stays below the width of unsigned.
    if (bit - item.FromFuse >= 32) break;
    if (bit >= 0 && bits[static_cast<std::size_t>(length - 1 - bit)] == '1') {
      value |= 1u << (bit - item.FromFuse);
    }
  }
  return value;
}

std::optional<int> FindOptionByValue(const devicedata::TItem& item, unsigned value) {
  for (std::size_t j = 0; j < item.OptionData.size(); ++j) {
    const std::string& pattern = item.OptionData[j];
    // Compares binary text padded to the pattern's length, e.g. value 2 against "010"; an empty
    // IntToBin result equals no pattern.
    if (IntToBin(value, static_cast<int>(pattern.size())) == pattern) return static_cast<int>(j);
  }
  return std::nullopt;
}

std::optional<int> FirstAllZeroChoice(const devicedata::TItem& item) {
  for (std::size_t j = 0; j < item.OptionData.size(); ++j) {
    // The pattern is read as a decimal number, so "000" gives 0 but "010" gives 10.
    if (devicedata::ReadDecimal(item.OptionData[j]) == 0) return static_cast<int>(j);
  }
  return std::nullopt;
}

}  // namespace otpix::editor
