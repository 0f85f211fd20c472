#pragma once

#include <string>
#include <string_view>

#include "devicedata/Catalogue.h"
#include "devicedata/DefinitionTypes.h"

namespace otpix::workflows {

// The definition a catalogue row names: its file, or for a "User" row the chip name the user
// chose.
[[nodiscard]] std::string DefinitionFileOf(const devicedata::TKSCCfgData& catalogue, int row,
                                           std::string_view chosenName);

// Removes the package with this abbreviation, as the selection does for a chip variant that is
// not sold in it; the index the package had, -1 when the definition has no such package.
int RemovePackageNamed(devicedata::TPackaging& packaging, std::string_view abbreviation);

}  // namespace otpix::workflows
