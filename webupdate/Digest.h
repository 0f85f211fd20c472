#pragma once

#include <string_view>

namespace otpix::webupdate {

// The version file's digest field (`Exstra2`): empty or "temp" means the installer carries no
// digest, anything else is the expected MD5 digest.
bool DigestExpected(std::string_view field);

// True when `actual` is the MD5 digest `expected` names: both 32 hexadecimal digits, equal
// without regard to letter case.
bool DigestMatches(std::string_view expected, std::string_view actual);

}  // namespace otpix::webupdate
