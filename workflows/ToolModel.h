#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace otpix::workflows {

// The tool models the program tells apart, in the order in which the device selection consults
// them.
enum class ToolModelFlag { UD900, UT510, UT520, UT530, UT530A, UT540 };

// The model's name as the catalogue lists it ("UT530A" for the UT530A).
constexpr std::string_view ToolModelName(ToolModelFlag flag) {
  constexpr std::string_view kNames[] = {"UD900", "UT510", "UT520", "UT530", "UT530A", "UT540"};
  return kNames[static_cast<int>(flag)];
}

// The refusal of a chip the tool cannot configure; the UT530A is named as the UT530.
constexpr std::string_view ToolRefusalText(ToolModelFlag flag) {
  constexpr std::string_view kTexts[] = {
      "This device is not supported by the Kelvra UD900.",
      "This device is not supported by the Kelvra UT510.",
      "This device is not supported by the Kelvra UT520.",
      "This device is not supported by the Kelvra UT530.",
      "This device is not supported by the Kelvra UT530.",
      "This device is not supported by the Kelvra UT540.",
  };
  return kTexts[static_cast<int>(flag)];
}

// Which model the current tool is (at most one flag), set when a tool passes the firmware check.
struct ToolModelFlags {
  std::optional<ToolModelFlag> model;

  [[nodiscard]] bool Is(ToolModelFlag flag) const { return model == flag; }
  [[nodiscard]] bool Known() const { return model.has_value(); }
  // A UT540, UT530 or UT530A: the tools that can configure every chip.
  [[nodiscard]] bool IsLargeTool() const {
    return Is(ToolModelFlag::UT540) || Is(ToolModelFlag::UT530) || Is(ToolModelFlag::UT530A);
  }
  [[nodiscard]] bool IsUT530Family() const {
    return Is(ToolModelFlag::UT530) || Is(ToolModelFlag::UT530A);
  }
};

// "V01.05" for firmware version 0x0105: the first four digits of the version in hexadecimal.
std::string FirmwareVersionText(std::uint32_t version);

// Minimum firmware versions per model, as published by the firmware-update program.
struct TMinVer {
  std::uint32_t UT520 = 0;
  std::uint32_t UD900 = 0;
  std::uint32_t UR900 = 0;
  std::uint32_t UT540 = 0;
  std::uint32_t UT530 = 1;
  std::uint32_t UT530A = 1;
};

}  // namespace otpix::workflows
