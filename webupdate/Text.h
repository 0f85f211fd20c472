#pragma once

#include <string_view>

namespace otpix::webupdate {

// The text without spaces, tabs and carriage returns at either end.
std::string_view TrimBlanks(std::string_view text);

// True when the texts are equal with ASCII letters compared without regard to case.
bool EqualIgnoringCase(std::string_view a, std::string_view b);

}  // namespace otpix::webupdate
