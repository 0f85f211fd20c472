#pragma once

#include <cstdint>
#include <string>

namespace otpix::toollink {

// The fixed English text of a result code; "Unknown error code" for codes the table lacks.
// Any command's 0x..FD, 0x..FE and 0x..FF read as the general codes 0xFD, 0xFE and 0xFF.
[[nodiscard]] std::string GetToolErrorText(std::uint16_t Code);

}  // namespace otpix::toollink
