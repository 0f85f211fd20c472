#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "families/Family.h"

namespace otpix::sim {

using families::BankCount;
using families::ChipCore;

// How a chip's silicon is put into test mode: by entry pulses from the tool (it445 and the older
// cores) or by an I2C command after power-up (it500).
enum class EntryMethod { Pulses, I2cCommand };

// One chip the simulator can put in a tool's socket. The core and the entry method are its
// family's, from the family table.
struct ChipModel {
  std::string_view name;
  ChipCore core;
  EntryMethod entry;
  std::uint16_t deviceId;   // the version word the chip reports
  std::uint8_t i2cAddress;  // 7-bit address the chip answers at (I2C cores only)
};

// The chip with this name (case-insensitive), or the chip the button of that name in the
// selection window selects (KSC420: a KSC420D, KSC930: a KSC930DB); none for another name.
[[nodiscard]] std::optional<ChipModel> FindChipModel(std::string_view name);

// Every name FindChipModel takes: the simulator's chips, then the other chip button names.
[[nodiscard]] std::string ChipModelNames();

}  // namespace otpix::sim
