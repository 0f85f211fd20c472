/*
 * Formats firmware versions as text and keeps each tool model's minimum firmware version, starting
 * from the fallback in the model table.
 */
#include "workflows/ToolModel.h"

#include "base/Text.h"

namespace otpix::workflows {

std::string FirmwareVersionText(std::uint32_t version) {
  const std::string digits = base::HexDigits(version, 4);
  return "V" + digits.substr(0, 2) + "." + digits.substr(2, 2);
}

TMinVer::TMinVer() {
  for (const families::ToolModelRow& row : families::ToolModelRows()) {
    published[static_cast<std::size_t>(row.flag)] = row.firmware.fallback;
  }
}

std::uint32_t TMinVer::Of(ToolModelFlag flag) const {
  // The stored value is shifted right by the model row's firmware shift before it is compared.
  return published[static_cast<std::size_t>(flag)] >> families::ToolModelRowOf(flag).firmware.shift;
}

}  // namespace otpix::workflows
