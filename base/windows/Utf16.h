#pragma once

#include <string>
#include <string_view>

namespace otpix::base {

// The program keeps text as UTF-8; Windows' own calls take and give UTF-16. Invalid sequences
// become U+FFFD.
[[nodiscard]] std::wstring WideFromUtf8(std::string_view text);
[[nodiscard]] std::string Utf8FromWide(std::wstring_view text);

}  // namespace otpix::base
