#pragma once

#include <span>
#include <string>

namespace otpix::platform::windows {

// The UTF-8 text of a fixed buffer of UTF-16 units the system filled: up to its first null
// character, or all of it when the system left none.
[[nodiscard]] std::string Utf8FromWideBuffer(std::span<const wchar_t> buffer);

}  // namespace otpix::platform::windows
