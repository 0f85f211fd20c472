#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "devicedata/DefinitionTypes.h"

namespace otpix::workflows {

// Fuse banks as binary digits, highest bank first, `digits` long (16, 32 or 48); banks beyond
// the span read as zero.
std::string BanksToBits(std::span<const std::uint8_t> banks, int digits);

// The item's bits FromFuse..ToFuse of a bit string, highest first, as its patterns are written;
// bits beyond the string read as "0".
std::string ItemBits(std::string_view bits, const devicedata::TItem& item);

// The bit string with the bits of mask (bit n at position size - 1 - n) set to "0".
std::string WithoutBits(std::string_view bits, std::uint64_t mask);

// The bit string with every bit that no item covers set to "0".
std::string KeepItemBits(std::string_view bits, std::span<const devicedata::TItem> items);

}  // namespace otpix::workflows
