#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "editor/FamilyChoice.h"

// The fuse string: the family's window of the fuse bit string as upper-case hexadecimal digits.
namespace otpix::editor {

// Hexadecimal over 48 bits for the 48-bit group, else 32; the last nrFuses / 4 digits kept; then
// the family's window and mask.
std::string FormatFuseString(std::string_view bits, int nrFuses, const FamilyChoice& choice);

// A typed fuse string as a 48-character fuse bit string: the exact inverse of FormatFuseString
// for every family. Empty when the text is not the family's width or not hexadecimal.
std::optional<std::string> DecodeFuseString(std::string_view text, const FamilyChoice& choice);

}  // namespace otpix::editor
