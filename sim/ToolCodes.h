#pragma once

#include <cstdint>

namespace otpix::sim {

// A refusal of a command: command code in the high byte, the reason in the low byte.
[[nodiscard]] constexpr std::uint16_t Refusal(std::uint8_t command, std::uint8_t reason) {
  return static_cast<std::uint16_t>((command << 8) | reason);
}
// Any command's refusal of a parameter it cannot take.
[[nodiscard]] constexpr std::uint16_t InvalidParameter(std::uint8_t command) {
  return Refusal(command, 0xFE);
}
inline constexpr std::uint16_t InvalidCommand = 0x00FF;

}  // namespace otpix::sim
