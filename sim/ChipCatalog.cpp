#include "sim/ChipCatalog.h"

#include <algorithm>
#include <array>

#include "base/Text.h"

namespace otpix::sim {
namespace {

using enum ChipCore;
using enum EntryMethod;

// Every chip name the simulator knows, with its core and the defaults a fresh chip gets: the
// device ID of the first catalogue row of its family and the address the workflows try first.
constexpr std::array kChips{
    ChipModel{"KSC520", KVR418, Pulses, 0x0E05, 0x00},
    ChipModel{"KSC540", KVR418, Pulses, 0x0F03, 0x00},
    ChipModel{"KSC420R", KVR420, Pulses, 0x0105, 0x00},
    ChipModel{"KSC420S", KVR420, Pulses, 0x0101, 0x00},
    ChipModel{"KSC420D", KVR420, Pulses, 0x0102, 0x00},
    ChipModel{"KSC420C", KVR420, Pulses, 0x0A01, 0x00},
    ChipModel{"KSC420AA", KVR420, Pulses, 0x0C01, 0x00},
    ChipModel{"KSC424", KVR420, Pulses, 0x0805, 0x00},
    ChipModel{"KSC910", KVR420, Pulses, 0x2601, 0x00},
    ChipModel{"KSC410", KVR420, Pulses, 0x2201, 0x00},
    ChipModel{"KSC412", KVR412, Pulses, 0x0000, 0x00},
    ChipModel{"KSC414", KVR412, Pulses, 0x0000, 0x00},
    ChipModel{"KSC416", KVR412, Pulses, 0x0000, 0x00},
    ChipModel{"KSC418", KVR412, Pulses, 0x0000, 0x00},
    ChipModel{"KSC640", KVR412, Pulses, 0x0000, 0x00},
    ChipModel{"KSC430", KVR445, Pulses, 0x1903, 0x60},
    ChipModel{"KSC432", KVR445, Pulses, 0x1903, 0x60},
    ChipModel{"KSC440", KVR445, Pulses, 0x1B01, 0x60},
    ChipModel{"KSC442", KVR445, Pulses, 0x1C01, 0x40},
    ChipModel{"KSC536", KVR500, Pulses, 0x1F07, 0x44},
    ChipModel{"KSC534", KVR500, Pulses, 0x1F07, 0x44},
    ChipModel{"KSC544", KVR500, Pulses, 0x1F07, 0x44},
    ChipModel{"KSC550", KVR500, Pulses, 0x1F07, 0x44},
    ChipModel{"KSC546", KVR500, I2cCommand, 0x2405, 0x44},
    ChipModel{"KSC556", KVR500, I2cCommand, 0x2405, 0x44},
    ChipModel{"KSC560", KVR500, Pulses, 0x3C00, 0x44},
    ChipModel{"KSC552", KVR500, Pulses, 0x2407, 0x44},
    ChipModel{"KSC514", KVR500, Pulses, 0x3D05, 0x44},
    ChipModel{"KSC526", KVR500, Pulses, 0x2E00, 0x44},
    ChipModel{"KSC528", KVR500, Pulses, 0x2E01, 0x44},
    ChipModel{"KSC820", KVR500, Pulses, 0x2C01, 0x44},
    ChipModel{"KSC930DB", KVR500, Pulses, 0x3105, 0x44},
    ChipModel{"KSC930DC", KVR500, Pulses, 0x3105, 0x44},
    ChipModel{"KSC530", KVR500, Pulses, 0x2A01, 0x44},
    ChipModel{"KSC510", KVR502, Pulses, 0x3D01, 0x47},
    ChipModel{"KSC532", KVR502, Pulses, 0x4006, 0x45},
    ChipModel{"KSC620", KVR504, Pulses, 0x3501, 0x64},
    ChipModel{"KSC630", KVR504, Pulses, 0x3601, 0x64},
};

}  // namespace

std::optional<ChipModel> FindChipModel(std::string_view name) {
  const auto found = std::ranges::find_if(
      kChips, [name](const ChipModel& chip) { return base::EqualIgnoringCase(chip.name, name); });
  if (found == kChips.end()) return std::nullopt;
  return *found;
}

int BankCount(ChipCore core) {
  switch (core) {
    case KVR412:
      return 2;
    case KVR418:
    case KVR420:
    case KVR445:
      return 4;
    case KVR500:
    case KVR502:
    case KVR504:
      return 6;
  }
  return 4;
}

}  // namespace otpix::sim
