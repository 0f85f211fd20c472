#pragma once

#include <string>
#include <string_view>

namespace otpix::devicedata {

// Joins texts into one. Used for messages in place of chains of operator+, whose inlined
// temporaries g++ 12 misreads as overlapping copies at -O3.
template <typename... Parts>
std::string Concat(const Parts&... parts) {
  std::string text;
  text.reserve((std::string_view(parts).size() + ...));
  (text.append(std::string_view(parts)), ...);
  return text;
}

}  // namespace otpix::devicedata
