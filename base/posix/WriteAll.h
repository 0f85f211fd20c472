#pragma once

#include <string_view>

namespace otpix::base {

// Writes every byte to the open file, going on after interruptions and short writes; false
// (errno says why) when the file takes no more.
[[nodiscard]] bool WriteAll(int fd, std::string_view bytes);

}  // namespace otpix::base
