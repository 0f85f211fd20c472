/*
 * Converts I2C addresses to and from hexadecimal text. Formatting looks up each nibble in a digit
 * table, and parsing builds up base-16 digits and clamps the result to kMaxI2CAddress.
 */
#include "drivers/I2CAddressText.h"

#include <cctype>

namespace otpix::drivers {

std::string FormatI2CAddress(std::uint8_t address) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  // The high nibble comes first, so 0x44 gives "44". Bytes above 0x7F still format: 0xA5 gives
  // "A5".
  return {kDigits[address >> 4], kDigits[address & 0x0F]};
}

std::uint8_t ParseI2CAddress(std::string_view text) {
  if (text.empty()) return 0;
  unsigned value = 0;
  for (const char c : text) {
    if (std::isxdigit(static_cast<unsigned char>(c)) == 0) return 0;
    const unsigned digit = std::isdigit(static_cast<unsigned char>(c)) != 0
                               ? static_cast<unsigned>(c - '0')
                               : static_cast<unsigned>(std::toupper(c) - 'A' + 10);
    // Once above the limit the value stays there, however many digits follow.
    value = value > kMaxI2CAddress ? value : value * 16 + digit;
  }
  // The value stops growing once it is past 0x7F, so it never exceeds 127*16+15 = 2047 and cannot
  // overflow. For "FFF", two digits reach 255, which returns 0x7F. Text "0" also returns 0.
  return static_cast<std::uint8_t>(value > kMaxI2CAddress ? kMaxI2CAddress : value);
}

}  // namespace otpix::drivers
