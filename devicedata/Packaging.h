#pragma once

#include <cstddef>

#include "devicedata/DefinitionTypes.h"

namespace otpix::devicedata {

// Removes the package at index with exactly its own bulk-packaging entries; the packages after
// it move up one place and keep theirs.
void RemovePackage(TPackaging& packaging, std::size_t index);

}  // namespace otpix::devicedata
