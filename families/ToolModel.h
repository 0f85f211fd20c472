#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace otpix::families {

// The configuration tool models the program tells apart, all under the Kelvra vendor ID.
enum class ToolModelFlag { UD900, UT510, UT520, UT530, UT530A, UT540 };
inline constexpr std::size_t kToolModelCount = static_cast<std::size_t>(ToolModelFlag::UT540) + 1;

// How a Program run's result shows on the tool's light.
enum class ToolLight {
  None,          // the program leaves the light alone
  Ut530Colours,  // red or green, sent as the UT530's colour codes
};

// A model's line in the minimum firmware versions the firmware-update program publishes.
struct FirmwareMinimum {
  std::string_view key;        // the line's key; empty: the model's firmware is never checked
  std::uint32_t fallback = 0;  // the minimum when the line is missing
  int shift = 0;               // the line holds the minimum this many bits to the left
};

// Everything the program does differently per tool model.
struct ToolModelRow {
  ToolModelFlag flag;
  std::uint16_t productId;
  std::string_view name;            // as messages and tool lists name the model
  std::string_view productString;   // the USB product string the model reports
  std::string_view catalogueToken;  // the model in the catalogue's tool column and in refusals
  FirmwareMinimum firmware{};
  bool supported = true;       // false: the program refuses the tool when it arrives
  bool programEnabled = true;  // Program Chip is offered once the firmware passes
  bool largeTool = false;      // configures the chips that need a large tool (the 48-bit group)
  ToolLight light = ToolLight::None;
  bool staysPoweredOnRefusal = false;  // a chip the tool does not support is left powered
  int chipOffSettleMs = 0;    // the wait after the chip is switched off at the end of a pass
  int frameReadSettleMs = 0;  // that wait after a read of a chip with a special option frame
};

// Every model, one row each, in the order of the enumeration.
[[nodiscard]] std::span<const ToolModelRow> ToolModelRows();
[[nodiscard]] const ToolModelRow& ToolModelRowOf(ToolModelFlag flag);
// The model with that product ID; nullptr for a tool the program does not name.
[[nodiscard]] const ToolModelRow* FindToolModel(std::uint16_t productId);
[[nodiscard]] std::uint16_t ProductIdOf(ToolModelFlag flag);

// The refusal of a chip the model cannot configure, e.g. "This device is not supported by the
// Kelvra UT530." (the UT530A is named as the UT530).
[[nodiscard]] std::string ToolRefusalText(ToolModelFlag flag);

// The firmware-update program also publishes the minimum of a model this program never talks to;
// its line must be readable all the same.
inline constexpr FirmwareMinimum kUnnamedModelMinimum{"UR900"};

}  // namespace otpix::families
