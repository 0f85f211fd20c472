#pragma once

#include <cstddef>

namespace otpix::families {

// The chip family chosen by the device selection: exactly one family flag of the main window.
// Every per-family rule is looked up by this value in the family table, never tested one by one.
enum class Family {
  None,
  KSC412,
  KSC640,  // KSC414, KSC416, KSC418
  KSC520,
  KSC540,
  KSC420R,
  KSC420S,
  KSC420D,
  KSC420AA,
  KSC420C,
  KSC424,
  KSC910,
  KSC410,
  KSC432,  // KSC430, KSC432
  KSC440,
  KSC442,
  KSC536,  // KSC534, KSC536, KSC544, KSC550
  KSC546,
  KSC556,
  KSC552,
  KSC930,
  KSC620,
  KSC560,
  KSC526,  // KSC526, KSC528
  KSC530,
  KSC820,
  KSC532,
  KSC510,
  KSC514,
  KSC630,
};
// The number of Family values, None included; the tables keyed by Family have this many rows.
inline constexpr std::size_t kFamilyCount = static_cast<std::size_t>(Family::KSC630) + 1;

// The silicon core of a family's chips: test-mode entry, fuse banks, read and burn.
enum class ChipCore { None, KVR412, KVR418, KVR420, KVR445, KVR500, KVR502, KVR504 };

// Fuse banks of a core: 2 (16 fuses), 4 (32 fuses) or 6 (48 fuses); 0 for no core.
constexpr int BankCount(ChipCore core) {
  switch (core) {
    case ChipCore::None:
      return 0;
    case ChipCore::KVR412:
      return 2;
    case ChipCore::KVR418:
    case ChipCore::KVR420:
    case ChipCore::KVR445:
      return 4;
    case ChipCore::KVR500:
    case ChipCore::KVR502:
    case ChipCore::KVR504:
      return 6;
  }
  return 0;
}

}  // namespace otpix::families
