#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace otpix::sim {

enum class ChipCore { KVR412, KVR418, KVR420, KVR445, KVR500, KVR502, KVR504 };

// How a chip's silicon is put into test mode: by entry pulses from the tool (it445 and the older
// cores) or by an I2C command after power-up (it500).
enum class EntryMethod { Pulses, I2cCommand };

// One chip the simulator can put in a tool's socket.
struct ChipModel {
  std::string_view name;
  ChipCore core;
  EntryMethod entry;
  std::uint16_t deviceId;   // the version word the chip reports
  std::uint8_t i2cAddress;  // 7-bit address the chip answers at (I2C cores only)
};

// The chip with this name (case-insensitive), or none.
[[nodiscard]] std::optional<ChipModel> FindChipModel(std::string_view name);

// Fuse banks of a core: 2 (16 fuses), 4 (32 fuses) or 6 (48 fuses).
[[nodiscard]] int BankCount(ChipCore core);

}  // namespace otpix::sim
