#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "families/ToolModel.h"

namespace otpix::workflows {

using families::ToolModelFlag;

// Which model the current tool is (at most one flag), set when a tool passes the firmware check.
struct ToolModelFlags {
  std::optional<ToolModelFlag> model;

  [[nodiscard]] bool Is(ToolModelFlag flag) const { return model == flag; }
  [[nodiscard]] bool Known() const { return model.has_value(); }
  // A tool that can configure every chip.
  [[nodiscard]] bool IsLargeTool() const { return Known() && Row().largeTool; }
  // The UT530 and UT530A show a Program run's result on their light.
  [[nodiscard]] bool IsUT530Family() const {
    return Known() && Row().light == families::ToolLight::Ut530Colours;
  }

 private:
  [[nodiscard]] const families::ToolModelRow& Row() const {
    return families::ToolModelRowOf(*model);
  }
};

// "V01.05" for firmware version 0x0105: the first four digits of the version in hexadecimal.
std::string FirmwareVersionText(std::uint32_t version);

// Minimum firmware versions per model as the firmware-update program publishes them; each
// model's fallback until they are read.
struct TMinVer {
  TMinVer();
  // The minimum a tool of that model is compared with.
  [[nodiscard]] std::uint32_t Of(ToolModelFlag flag) const;

  std::array<std::uint32_t, families::kToolModelCount> published{};
};

}  // namespace otpix::workflows
