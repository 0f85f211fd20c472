#pragma once

#include <string>
#include <string_view>

#include "devicedata/Catalogue.h"

namespace otpix::workflows {

// The definition a catalogue row names: its file, or for a "User" row the chip name the user
// chose.
[[nodiscard]] std::string DefinitionFileOf(const devicedata::TKSCCfgData& catalogue, int row,
                                           std::string_view chosenName);

}  // namespace otpix::workflows
