#pragma once

#include <cstdint>

// Splitting values into request bytes, high byte first.
namespace otpix::toollink {

[[nodiscard]] constexpr std::uint8_t Flag(bool value) {
  return value ? 1 : 0;
}
[[nodiscard]] constexpr std::uint8_t High(std::uint16_t value) {
  return static_cast<std::uint8_t>(value >> 8);
}
[[nodiscard]] constexpr std::uint8_t Low(std::uint16_t value) {
  return static_cast<std::uint8_t>(value);
}
// Byte n of a 32-bit value, byte 0 being the lowest.
[[nodiscard]] constexpr std::uint8_t ByteOf(std::uint32_t value, int n) {
  return static_cast<std::uint8_t>(value >> (8 * n));
}
// A big-endian value from reply bytes.
[[nodiscard]] constexpr std::uint16_t Word(std::uint8_t high, std::uint8_t low) {
  return static_cast<std::uint16_t>(high << 8 | low);
}

}  // namespace otpix::toollink
