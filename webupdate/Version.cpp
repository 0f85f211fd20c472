/*
 * Parses maker version strings into four 32-bit numbers and compares them in order.
 */
#include "webupdate/Version.h"

#include <charconv>

namespace otpix::webupdate {

std::optional<Version> ParseVersion(std::string_view text) {
  if (text.empty()) return std::nullopt;
  std::string_view rest = text.substr(1);
  Version version;
  for (std::size_t index = 0; index < version.numbers.size(); ++index) {
    if (index > 0) {
      if (rest.empty() || rest.front() != '.') return std::nullopt;
      rest.remove_prefix(1);
    }
    // A digit is required before from_chars, so an empty part as in "V3..0.1" fails, and a part
    // above 4294967295 fails through from_chars' error.
    if (rest.empty() || rest.front() < '0' || rest.front() > '9') return std::nullopt;
    auto [end, error] =
        std::from_chars(rest.data(), rest.data() + rest.size(), version.numbers[index]);
    if (error != std::errc{}) return std::nullopt;
    rest.remove_prefix(static_cast<std::size_t>(end - rest.data()));
  }
  if (!rest.empty()) return std::nullopt;
  return version;
}

bool IsNewer(const Version& candidate, const Version& base) {
  return candidate > base;
}

std::string_view CutAtFirstSpace(std::string_view text) {
  return text.substr(0, text.find(' '));
}

}  // namespace otpix::webupdate
