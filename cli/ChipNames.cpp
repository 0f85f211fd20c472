/*
 * A fixed table maps each chip name the selection window offers to the device name the selection
 * works with, along with the channel group of its button and whether the window shows it.
 * OfferedChips hands out the whole table in its stored order, and DeviceNameOf searches that same
 * table. Nothing else is kept: both functions read only the constant array.
 */
#include "cli/ChipNames.h"

#include <array>

#include "base/Text.h"

namespace otpix::cli {
namespace {

// The four channel-group captions, shared by every row of a group so that all rows of one group
// point at the same text.
constexpr std::string_view k1 = "1 channel";
constexpr std::string_view k2 = "2 channels";
constexpr std::string_view k3 = "3 channels";
constexpr std::string_view k4 = "4+ channels";

// Listed rows come first, in the window's group and grid order, as OfferedChips promises; the rows
// with listed false follow. A row's device name can differ from its name, and several names can
// share one device.
constexpr std::array kChips{
    OfferedChip{"KSC412", "KSC412", k1, true},
    OfferedChip{"KSC414", "KSC414", k1, true},
    OfferedChip{"KSC416", "KSC416", k1, true},
    OfferedChip{"KSC418", "KSC418", k1, true},
    OfferedChip{"KSC420", "KSC420D", k1, true},
    OfferedChip{"KSC420C", "KSC420C", k1, true},
    OfferedChip{"KSC424", "KSC424", k1, true},
    OfferedChip{"KSC910", "KSC910", k1, true},
    OfferedChip{"KSC410", "KSC410", k1, true},
    OfferedChip{"KSC526", "KSC526", k1, true},
    OfferedChip{"KSC528", "KSC526", k1, true},
    OfferedChip{"KSC530", "KSC530", k1, true},
    OfferedChip{"KSC510", "KSC510", k1, true},
    OfferedChip{"KSC532", "KSC532", k1, true},
    OfferedChip{"KSC430", "KSC430", k2, true},
    OfferedChip{"KSC440", "KSC440", k2, true},
    OfferedChip{"KSC442", "KSC442", k2, true},
    OfferedChip{"KSC534", "KSC534", k2, true},
    OfferedChip{"KSC544", "KSC544", k2, true},
    OfferedChip{"KSC550", "KSC550", k2, true},
    OfferedChip{"KSC820", "KSC820", k2, true},
    OfferedChip{"KSC930", "KSC930DB", k2, true},
    OfferedChip{"KSC432", "KSC432", k3, true},
    OfferedChip{"KSC536", "KSC536", k3, true},
    OfferedChip{"KSC552", "KSC552", k3, true},
    OfferedChip{"KSC514", "KSC514", k3, true},
    OfferedChip{"KSC560", "KSC560", k3, true},
    OfferedChip{"KSC540", "KSC540", k4, true},
    OfferedChip{"KSC520", "KSC520", k4, true},
    OfferedChip{"KSC556", "KSC556", k4, true},
    OfferedChip{"KSC620", "KSC620", k4, true},
    OfferedChip{"KSC630", "KSC630", k4, true},
    // The window's hidden buttons, reached by name only.
    OfferedChip{"KSC420S", "KSC420S", k1, false},
    OfferedChip{"KSC420D", "KSC420D", k1, false},
    OfferedChip{"420SAA", "420SAA", k1, false},
    OfferedChip{"VXT601", "KSC414", k1, false},
    OfferedChip{"VXT602", "KSC420D", k1, false},
};

}  // namespace

// The span views the static array, so it stays valid for the whole program.
std::span<const OfferedChip> OfferedChips() {
  return kChips;
}

// A linear scan that returns the first row whose name matches the typed text, ignoring letter
// case. The result is that row's device name, not the typed name. Every row has a non-empty name,
// so empty text gives nullopt.
std::optional<std::string> DeviceNameOf(std::string_view typed) {
  for (const OfferedChip& chip : kChips) {
    if (base::EqualIgnoringCase(chip.name, typed)) return std::string(chip.device);
  }
  return std::nullopt;
}

}  // namespace otpix::cli
