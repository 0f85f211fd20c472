#pragma once

#include <cstdint>
#include <vector>

namespace otpix::sim {

// The block of the built-in RAM program that a KVR504 chip must receive before it enters test
// mode: image addresses 0x1800 to 0x1BFF of the "PRAMHEX" resource. Empty when the resource is
// missing.
[[nodiscard]] const std::vector<std::uint8_t>& RamProgramBlock();

}  // namespace otpix::sim
