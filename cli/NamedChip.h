#pragma once

#include <string>
#include <string_view>

#include "cli/Answers.h"

// program burns only the chip named on the command line: a selection that ends on another chip
// (on a switch question or by itself) burns nothing unless the switch is accepted explicitly.
namespace otpix::cli {

// The chip a CHIP name stands for: the name itself when the device selection knows a chip by it
// (KSC420S, KSC528), else the chip its button in the selection window selects (KSC420: the
// KSC420D). Letter case as typed.
[[nodiscard]] std::string NamedChip(std::string_view typed);

// Why program must not burn the chip the selection ended on: selectedBy is the name the
// selection selected it by, shownAs its name above the options. Empty when it is the chip
// named, or when --answer switch=yes accepts the switch.
[[nodiscard]] std::string OtherChipRefusal(std::string_view typed, std::string_view selectedBy,
                                           std::string_view shownAs, const Answers& answers);

}  // namespace otpix::cli
