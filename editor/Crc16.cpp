/*
 * Computes a CRC-16 over the bytes, feeding each byte most-significant bit first into the
 * register.
 */
#include "editor/Crc16.h"

namespace otpix::editor {

std::uint16_t Crc16CcittFalse(std::span<const unsigned char> bytes) {
  std::uint16_t crc = 0xFFFF;
  for (unsigned char byte : bytes) {
    crc = static_cast<std::uint16_t>(crc ^ (byte << 8));
    for (int bit = 0; bit < 8; ++bit) {
      // A set top bit shifts out and folds the polynomial in.
      crc = static_cast<std::uint16_t>((crc & 0x8000) ? (crc << 1) ^ 0x1021 : crc << 1);
    }
  }
  return crc;
}

}  // namespace otpix::editor
