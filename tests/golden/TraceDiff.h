#pragma once

#include <string>
#include <string_view>

namespace otpix::golden {

// Empty when the texts are the same byte for byte; else where they first differ, readably: the
// line number, the case it belongs to (its "=== " line) and the recorded and the new lines
// around it.
[[nodiscard]] std::string FirstDifference(std::string_view recorded, std::string_view now);

}  // namespace otpix::golden
