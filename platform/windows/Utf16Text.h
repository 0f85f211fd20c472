#pragma once

#include <span>
#include <string>
#include <string_view>

// Windows speaks UTF-16; the system keeps UTF-8. Conversions happen where text crosses that edge.
namespace otpix::platform::windows {

// Unpaired surrogates become U+FFFD.
[[nodiscard]] std::string Utf8FromWide(std::wstring_view text);
// Bytes that are no UTF-8 become U+FFFD.
[[nodiscard]] std::wstring WideFromUtf8(std::string_view text);
// The text of a fixed buffer the system filled: up to its first null character, or all of it
// when the system left none.
[[nodiscard]] std::string Utf8FromWideBuffer(std::span<const wchar_t> buffer);

}  // namespace otpix::platform::windows
