#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace otpix::sim {

// The block of the built-in RAM program that a KVR504 chip must receive before it enters test
// mode: image addresses 0x1800 to 0x1BFF of the "PRAMHEX" resource. Empty when the resource is
// missing or holds no valid Intel HEX.
[[nodiscard]] const std::vector<std::uint8_t>& RamProgramBlock();

// The same block taken from Intel HEX text: data records fill a 32768-byte image of zeros;
// other record types are skipped. Empty when a record is malformed or runs past the image.
[[nodiscard]] std::vector<std::uint8_t> RamProgramBlockFromHex(std::string_view hexText);

}  // namespace otpix::sim
