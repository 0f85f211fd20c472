#include "sim/ChipCatalog.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace otpix::sim {
namespace {

using enum ChipCore;
using enum EntryMethod;

// Every chip name the simulator knows, with its core and the defaults a fresh chip gets.
constexpr std::array kChips{
    ChipModel{"KSC520", KVR418, Pulses, 0x0021, 0x00},
    ChipModel{"KSC540", KVR418, Pulses, 0x1540, 0x00},
    ChipModel{"KSC420", KVR420, Pulses, 0x2420, 0x00},
    ChipModel{"KSC420R", KVR420, Pulses, 0x2421, 0x00},
    ChipModel{"KSC420S", KVR420, Pulses, 0x2422, 0x00},
    ChipModel{"KSC420D", KVR420, Pulses, 0x2423, 0x00},
    ChipModel{"KSC420C", KVR420, Pulses, 0x2424, 0x00},
    ChipModel{"KSC420AA", KVR420, Pulses, 0x2425, 0x00},
    ChipModel{"KSC424", KVR420, Pulses, 0x2430, 0x00},
    ChipModel{"KSC910", KVR420, Pulses, 0x2910, 0x00},
    ChipModel{"KSC410", KVR420, Pulses, 0x2410, 0x00},
    ChipModel{"KSC412", KVR412, Pulses, 0x0000, 0x00},
    ChipModel{"KSC414", KVR412, Pulses, 0x0000, 0x00},
    ChipModel{"KSC416", KVR412, Pulses, 0x0000, 0x00},
    ChipModel{"KSC418", KVR412, Pulses, 0x0000, 0x00},
    ChipModel{"KSC640", KVR412, Pulses, 0x0000, 0x00},
    ChipModel{"KSC430", KVR445, Pulses, 0x1900, 0x60},
    ChipModel{"KSC432", KVR445, Pulses, 0x1901, 0x60},
    ChipModel{"KSC440", KVR445, Pulses, 0x1940, 0x60},
    ChipModel{"KSC442", KVR445, Pulses, 0x1942, 0x40},
    ChipModel{"KSC536", KVR500, Pulses, 0x1F09, 0x44},
    ChipModel{"KSC534", KVR500, Pulses, 0x1F08, 0x44},
    ChipModel{"KSC544", KVR500, Pulses, 0x1F0A, 0x44},
    ChipModel{"KSC550", KVR500, Pulses, 0x1F0B, 0x44},
    ChipModel{"KSC546", KVR500, I2cCommand, 0x1F0C, 0x44},
    ChipModel{"KSC556", KVR500, I2cCommand, 0x1F0D, 0x44},
    ChipModel{"KSC560", KVR500, Pulses, 0x1F0E, 0x44},
    ChipModel{"KSC552", KVR500, Pulses, 0x1F0F, 0x44},
    ChipModel{"KSC514", KVR500, Pulses, 0x1F10, 0x44},
    ChipModel{"KSC526", KVR500, Pulses, 0x2E01, 0x44},
    ChipModel{"KSC528", KVR500, Pulses, 0x2E05, 0x44},
    ChipModel{"KSC820", KVR500, Pulses, 0x2E10, 0x44},
    ChipModel{"KSC930", KVR500, Pulses, 0x2E11, 0x44},
    ChipModel{"KSC530", KVR500, Pulses, 0x2E12, 0x44},
    ChipModel{"KSC510", KVR502, Pulses, 0x271D, 0x47},
    ChipModel{"KSC532", KVR502, Pulses, 0x2721, 0x45},
    ChipModel{"KSC620", KVR504, Pulses, 0x3620, 0x64},
    ChipModel{"KSC630", KVR504, Pulses, 0x3630, 0x64},
};

bool SameName(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    return std::toupper(static_cast<unsigned char>(x)) ==
           std::toupper(static_cast<unsigned char>(y));
  });
}

}  // namespace

std::optional<ChipModel> FindChipModel(std::string_view name) {
  const auto found = std::ranges::find_if(
      kChips, [name](const ChipModel& chip) { return SameName(chip.name, name); });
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
