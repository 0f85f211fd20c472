#pragma once

#include <span>
#include <string_view>
#include <vector>

namespace otpix::devicedata {

// The bytes of a resource or file as 8-bit text.
std::string_view AsText(std::span<const unsigned char> bytes);

// The lines of a text whose lines end in CR LF or a bare LF, without their endings. A last
// line without an ending counts; an ending at the very end opens no further line.
std::vector<std::string_view> SplitLines(std::string_view text);

}  // namespace otpix::devicedata
