/*
 * Looks up an embedded resource by name, ignoring letter case.
 */
#include "devicedata/EmbeddedResources.h"

#include "base/Text.h"

namespace otpix::devicedata {

std::optional<std::span<const unsigned char>> FindEmbeddedResource(std::string_view name) {
  // A linear scan; the first matching name wins.
  for (const auto& resource : EmbeddedResourceTable()) {
    if (base::EqualIgnoringCase(resource.name, name)) return resource.bytes;
  }
  return std::nullopt;
}

}  // namespace otpix::devicedata
