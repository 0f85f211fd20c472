#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace otpix::devicedata {

// The RAM image of the KSC620/KSC630 test-mode entry (built-in Intel HEX "PRAMHEX"), indexed by
// image address.
using RamImage = std::array<std::uint8_t, 32768>;

// The block of the image that the test-mode entry downloads into the chip.
inline constexpr std::size_t kRamBlockStart = 0x1800;
inline constexpr std::size_t kRamBlockSize = 1024;

// Fills image with fill and stores the data records (type 00) of the Intel HEX text; other
// record types and zero-length records are skipped. Records that would reach past the buffer,
// or lines too short or not hexadecimal, are skipped rather than trusted.
void LoadRamImage(RamImage& image, std::uint8_t fill, std::string_view intelHex);

// The same from the built-in "PRAMHEX" resource; false (image filled only) when it is missing.
bool LoadRamImage(RamImage& image, std::uint8_t fill);

}  // namespace otpix::devicedata
