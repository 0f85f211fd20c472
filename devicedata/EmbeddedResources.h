#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace otpix::devicedata {

// One file of resources/, compiled into the program: its name is the file name without
// folder and extension.
struct EmbeddedResource {
  std::string_view name;
  std::span<const unsigned char> bytes;
};

// Every embedded resource, sorted by file path (generated at build time).
const std::vector<EmbeddedResource>& EmbeddedResourceTable();

// The bytes of the resource with this name, compared without regard to letter case.
std::optional<std::span<const unsigned char>> FindEmbeddedResource(std::string_view name);

}  // namespace otpix::devicedata
