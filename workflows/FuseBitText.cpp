/*
 * Converts fuse banks to a binary string and cuts bits out of such strings or clears them. In
 * every string, bit n sits at index size - 1 - n, so the highest bit is printed first.
 */
#include "workflows/FuseBitText.h"

namespace otpix::workflows {
namespace {

// For bits "101", bit 0 is index 2, which is '1', and bit 5 lies past the string, so it reads '0'.
char BitAt(std::string_view bits, int bit) {
  const auto size = static_cast<int>(bits.size());
  return bit < size ? bits[size - 1 - bit] : '0';
}

}  // namespace

// Bit n is taken from bank n / 8 at position n % 8. For example, banks {0x01, 0x02} with digits 16
// set bits 0 and 9.
std::string BanksToBits(std::span<const std::uint8_t> banks, int digits) {
  std::string bits;
  for (int bit = digits - 1; bit >= 0; --bit) {
    const auto bank = static_cast<std::size_t>(bit / 8);
    const bool set = bank < banks.size() && ((banks[bank] >> (bit % 8)) & 1u) != 0;
    bits += set ? '1' : '0';
  }
  return bits;
}

std::string ItemBits(std::string_view bits, const devicedata::TItem& item) {
  std::string field;
  for (int bit = item.ToFuse; bit >= item.FromFuse; --bit) field += BitAt(bits, bit);
  return field;
}

std::string WithoutBits(std::string_view bits, std::uint64_t mask) {
  std::string kept(bits);
  // Only the lowest 64 bits can be cleared; in a longer string, the higher bits are kept as they
  // are.
  for (std::size_t bit = 0; bit < kept.size() && bit < 64; ++bit) {
    if (((mask >> bit) & 1u) != 0) kept[kept.size() - 1 - bit] = '0';
  }
  return kept;
}

// Starts from all '0' and copies back each item's range; any part of a range beyond the string is
// skipped.
std::string KeepItemBits(std::string_view bits, std::span<const devicedata::TItem> items) {
  std::string kept(bits.size(), '0');
  const auto size = static_cast<int>(bits.size());
  for (const devicedata::TItem& item : items) {
    for (int bit = item.FromFuse; bit <= item.ToFuse && bit < size; ++bit) {
      kept[size - 1 - bit] = bits[size - 1 - bit];
    }
  }
  return kept;
}

}  // namespace otpix::workflows
