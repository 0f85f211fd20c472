#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace otpix::workflows {

// Result codes the workflows raise themselves, outside the tool's own code ranges.
// No chip family has been selected, so no chip can be put into test mode.
inline constexpr std::uint16_t kNoChipFamilyCode = 0xF001;
// The chip group is configured through a UT540, UT530 or UT530A only.
inline constexpr std::uint16_t kLargeToolRequiredCode = 0xF002;

// Said by every workflow that finds no configuration tool to talk to.
inline constexpr std::string_view kNoHardware = "USB hardware not found!";

// The text of a workflow code; nullopt for every other code.
constexpr std::optional<std::string_view> WorkflowCodeText(std::uint16_t code) {
  switch (code) {
    case kNoChipFamilyCode:
      return "No device selected";
    case kLargeToolRequiredCode:
      return "Kelvra UT540 or UT530 or UT530A required for configuration";
    default:
      return std::nullopt;
  }
}

}  // namespace otpix::workflows
