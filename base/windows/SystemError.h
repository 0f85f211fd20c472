#pragma once

#include <string>

namespace otpix::base {

// What Windows says about the calling thread's last error (GetLastError), in UTF-8 and without
// the line end it ends with.
[[nodiscard]] std::string LastErrorText();

}  // namespace otpix::base
