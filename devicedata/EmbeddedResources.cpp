#include "devicedata/EmbeddedResources.h"

#include <algorithm>
#include <cctype>

namespace otpix::devicedata {

namespace {

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(
      a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

}  // namespace

std::optional<std::span<const unsigned char>> FindEmbeddedResource(std::string_view name) {
  for (const auto& resource : EmbeddedResourceTable()) {
    if (EqualIgnoringCase(resource.name, name)) return resource.bytes;
  }
  return std::nullopt;
}

}  // namespace otpix::devicedata
