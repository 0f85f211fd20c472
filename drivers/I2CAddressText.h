#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace otpix::drivers {

// The highest 7-bit I2C address.
inline constexpr std::uint8_t kMaxI2CAddress = 0x7F;

// The address as exactly two upper-case hexadecimal digits ("44", "7F").
std::string FormatI2CAddress(std::uint8_t address);
// Hexadecimal text as an address: values above 0x7F give 0x7F; empty text or text with a
// character that is not a hexadecimal digit gives 0.
std::uint8_t ParseI2CAddress(std::string_view text);

}  // namespace otpix::drivers
