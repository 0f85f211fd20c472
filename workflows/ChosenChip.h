#pragma once

#include <string>
#include <string_view>

#include "devicedata/Catalogue.h"

namespace otpix::workflows {

// Whether a chip name chosen in the selection window belongs to the 48-bit group.
[[nodiscard]] bool IsKvr500Name(std::string_view chosenName);

// The definition a catalogue row names: its file, or for a "User" row the chip name the user
// chose.
[[nodiscard]] std::string DefinitionFileOf(const devicedata::TKSCCfgData& catalogue, int row,
                                           std::string_view chosenName);

}  // namespace otpix::workflows
