#pragma once

#include <cstdint>

#include "toollink/ToolResults.h"

namespace otpix::sim {

// A refusal of a command: command code in the high byte, the reason in the low byte.
[[nodiscard]] constexpr toollink::ToolResult Refusal(std::uint8_t command, std::uint8_t reason) {
  return toollink::ToolResult{static_cast<std::uint16_t>((command << 8) | reason)};
}
// Any command's refusal of a parameter it cannot take.
[[nodiscard]] constexpr toollink::ToolResult InvalidParameter(std::uint8_t command) {
  return Refusal(command, 0xFE);
}

}  // namespace otpix::sim
