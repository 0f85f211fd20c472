#include "sim/FactoryBits.h"

#include <array>
#include <optional>
#include <string_view>

namespace otpix::sim {
namespace {

constexpr std::uint64_t Bit(int n) {
  return std::uint64_t{1} << n;
}

struct FactoryRow {
  std::string_view chip;
  std::optional<std::uint16_t> deviceId;  // none: every version of the chip
  std::uint64_t fuses;
};

// The device selection reads these bits to name the chip; the chip versions' definitions carry
// them as fixed bits.
constexpr std::array kFactoryRows{
    FactoryRow{"KSC420S", 0x030B, Bit(12)},
    FactoryRow{"KSC420D", 0x030D, Bit(12)},
    FactoryRow{"KSC420D", 0x030F, Bit(13)},
    FactoryRow{"KSC420D", 0x0801, Bit(13)},
    FactoryRow{"KSC420D", 0x0314, Bit(13)},
    FactoryRow{"KSC420AA", std::nullopt, Bit(12) | Bit(19)},
    FactoryRow{"KSC430", std::nullopt, Bit(18)},
    FactoryRow{"KSC536", std::nullopt, Bit(26)},
    FactoryRow{"KSC550", std::nullopt, Bit(27)},
    FactoryRow{"KSC534", std::nullopt, Bit(27) | Bit(26)},
    FactoryRow{"KSC556", std::nullopt, Bit(27)},
    FactoryRow{"KSC532", std::nullopt, Bit(0)},
    FactoryRow{"KSC930DB", std::nullopt, Bit(23)},
};

}  // namespace

std::uint64_t FactoryFuses(const ChipModel& chip) {
  std::uint64_t fuses = 0;
  for (const FactoryRow& row : kFactoryRows) {
    if (row.chip == chip.name && (!row.deviceId || row.deviceId == chip.deviceId))
      fuses |= row.fuses;
  }
  return fuses;
}

}  // namespace otpix::sim
