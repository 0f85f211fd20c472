#pragma once

#include <optional>
#include <string_view>

#include "toollink/ToolResults.h"

namespace otpix::workflows {

// Said by every workflow that finds no configuration tool to talk to.
inline constexpr std::string_view kNoHardware = "USB hardware not found!";

// The text of a code the workflows raise themselves; nullopt for every other code.
constexpr std::optional<std::string_view> WorkflowCodeText(toollink::ToolResult result) {
  if (result == toollink::NoChipFamilyCode) return "No device selected";
  if (result == toollink::LargeToolRequiredCode) {
    return "Kelvra UT540 or UT530 or UT530A required for configuration";
  }
  return std::nullopt;
}

}  // namespace otpix::workflows
