#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "devicedata/DefinitionTypes.h"

// The fuse bit string: "0"/"1" characters, the first one the highest bit, the last one bit 0.
namespace otpix::editor {

// 32 bits, or 48 for the 48-bit group: the selected choice of every enabled item, then the fixed
// bits over them. Bits that nothing covers are "0"; greyed-out items contribute nothing.
std::string ComposeFuseBits(std::span<const devicedata::TItem> items,
                            const devicedata::TExternalFuseRecord& fixedBits, bool fkvr500);

// The number an item's bits form in a fuse bit string, FromFuse being its lowest bit.
unsigned FieldValue(std::string_view bits, const devicedata::TItem& item);

// The first choice whose pattern is value in binary with the pattern's length; empty when no
// choice matches or value does not fit.
std::optional<int> FindOptionByValue(const devicedata::TItem& item, unsigned value);

// The first choice whose pattern is all zeros, the default of a new item.
std::optional<int> FirstAllZeroChoice(const devicedata::TItem& item);

}  // namespace otpix::editor
