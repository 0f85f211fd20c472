#pragma once

#include <string>
#include <string_view>

#include "cli/Answers.h"

// program burns only the chip named on the command line: a selection that ends on another chip
// (on a switch question or by itself) burns nothing unless the switch is accepted explicitly.
namespace otpix::cli {

// The chip a CHIP name stands for (letter case ignored): the name itself when the device
// selection's name table has a line for it (KSC420S, KSC528, KSC930DC), else the chip its button
// in the selection window selects (KSC420: the KSC420D); empty for a name neither knows.
[[nodiscard]] std::string NamedChip(std::string_view typed);

// The device name the selection window passes on for a CHIP name: its button's (KSC528: the
// KSC526, whose chip in the tool then decides), else the chip the name stands for; empty for an
// unknown name.
[[nodiscard]] std::string WindowDevice(std::string_view typed);

// Why program must not burn the chip the selection ended on: selectedBy is the name the
// selection selected it by, shownAs its name above the options. Empty when it is the chip
// named, or when --answer switch=yes accepts the switch.
[[nodiscard]] std::string OtherChipRefusal(std::string_view typed, std::string_view selectedBy,
                                           std::string_view shownAs, const Answers& answers);

}  // namespace otpix::cli
