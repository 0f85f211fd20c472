#pragma once

#include <string>

namespace otpix::platform {

// hidapi's device strings are wide (UTF-32 on Linux); the system keeps UTF-8. A null pointer
// gives an empty string; a value that is no Unicode character becomes U+FFFD.
[[nodiscard]] std::string WideToUtf8(const wchar_t* text);

}  // namespace otpix::platform
