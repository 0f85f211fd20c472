#pragma once

#include <string>
#include <string_view>

// Definitions and the catalogue are Windows-1252 text; the window layer shows UTF-8.
namespace otpix::devicedata {

// Every byte of the Windows-1252 code page as UTF-8 ("\xB1" becomes "±", "\x92" becomes "’").
// The five bytes the code page leaves unassigned map to the control characters of the same value.
std::string AnsiToUtf8(std::string_view ansi);

// UTF-8 back to Windows-1252, for matching typed captions against definition text. A character
// outside the code page, and every byte of a malformed sequence, becomes '?'.
std::string Utf8ToAnsi(std::string_view utf8);

}  // namespace otpix::devicedata
