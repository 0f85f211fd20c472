#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Text helpers for names and numbers that the program compares and prints. Letter case here is
// ASCII only: names, keys and hexadecimal digits never hold other letters.
namespace otpix::base {

[[nodiscard]] bool EqualIgnoringCase(std::string_view a, std::string_view b);
// The text without white space (blanks, tabs, line ends) at either end.
[[nodiscard]] std::string_view Trim(std::string_view text);
[[nodiscard]] std::string ToUpper(std::string_view text);
[[nodiscard]] std::string ToLower(std::string_view text);

// The text for a terminal: every control character but the line feed (C0, DEL and the C1 range
// U+0080 to U+009F) and every byte that is not part of well-formed UTF-8 shown as a visible
// escape ("\x1B", "\u009B"), so text from outside can neither move the cursor, retitle the
// window nor clear the screen. Other UTF-8 text passes unchanged.
[[nodiscard]] std::string VisibleControls(std::string_view text);

// value as upper-case hexadecimal digits, at least digits of them with leading zeros
// ("%04X" for digits = 4).
[[nodiscard]] std::string HexDigits(std::uint64_t value, int digits);

}  // namespace otpix::base
