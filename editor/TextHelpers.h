#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Bit-string, hexadecimal and small text helpers of the editor. Conversions that can fail return
// an empty optional; the callers turn that into their own invalid-value messages.
namespace otpix::editor {

// For each group of four characters from the start, bitCount / 4 groups, one hexadecimal digit
// (upper case) of the group's BinToInt value. A group past the end of bits counts as zeros.
std::string BinToHex(std::string_view bits, int bitCount);

// Every "1" at distance d from the last character adds 2^d; other characters count as "0".
std::uint64_t BinToInt(std::string_view bits);

// value as width binary digits, most significant first; empty when value needs more digits.
std::optional<std::string> IntToBin(std::uint64_t value, int width);

// Hexadecimal text (either letter case) as a 32- or 64-bit number; empty for an empty text, any
// other character, or a value that does not fit.
std::optional<std::uint32_t> HexToInt(std::string_view text);
std::optional<std::uint64_t> HexToInt64(std::string_view text);

// base multiplied exponent times; 1 for exponent <= 0.
std::int64_t IntPower(std::int64_t base, int exponent);

// Deletes the characters of text at the positions where mask holds "0" (positions counted before
// any deletion): "0A1234567" with "101111111" gives "01234567".
std::string RemoveMaskedChars(std::string_view text, std::string_view mask);

// For each position of mask holding "0", in increasing order, inserts a "0" there (or appends it
// when text is shorter): "5" with "1000000" gives "5000000".
std::string InsertMaskedZeros(std::string_view text, std::string_view mask);

// The fields between separators: always one more field than separators.
std::vector<std::string> SplitText(std::string_view text, char separator);

}  // namespace otpix::editor
