#pragma once

#include <cstdint>
#include <span>

namespace otpix::editor {

// CRC-16/CCITT-FALSE: polynomial 0x1021, initial value 0xFFFF, not reflected, no final XOR.
// The check value over "123456789" is 0x29B1.
std::uint16_t Crc16CcittFalse(std::span<const unsigned char> bytes);

}  // namespace otpix::editor
