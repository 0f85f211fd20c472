#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace otpix::webupdate {

// A program version as the maker writes it: one leading character that carries no meaning ("V"),
// then four decimal numbers separated by ".", e.g. "V3.21.0.1".
struct Version {
  std::array<std::uint32_t, 4> numbers{};

  auto operator<=>(const Version&) const = default;
};

// The version in the text, or nothing when it is not of the form above.
std::optional<Version> ParseVersion(std::string_view text);

// True when `candidate` is a later version than `base`; equal versions are not newer.
bool IsNewer(const Version& candidate, const Version& base);

// An installed version text up to its first space ("V3.21.0.0 beta" reads as "V3.21.0.0").
std::string_view CutAtFirstSpace(std::string_view text);

}  // namespace otpix::webupdate
