#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sim/ChipCatalog.h"
#include "sim/SimChip.h"
#include "sim/ToolFaults.h"
#include "sim/ToolModels.h"

// A setup string describes a simulated bench: the tools, their firmware and serial numbers, the
// chip in each socket and the faults to inject. The grammar is in sim/SetupString.md.
namespace otpix::sim {

struct ChipSetup {
  ChipModel model;          // device ID and I2C address already overridden where the string says so
  std::uint64_t fuses = 0;  // the factory bits and those the setup string burns
  ChipFaults faults;
};

struct ToolSetup {
  DeviceModel device;
  std::uint32_t firmware = 0;
  std::string serial;
  std::optional<ChipSetup> chip;  // none: an empty socket
  ToolFaults faults;
};

inline constexpr std::uint32_t DefaultFirmware = 0x0200;

struct BenchSetup {
  std::vector<ToolSetup> tools;
  std::string error;  // empty when the string was valid
};

// Parses a setup string; on a malformed string the result has no tools and names the problem.
[[nodiscard]] BenchSetup ParseSetupString(std::string_view text);

}  // namespace otpix::sim
