#include "workflows/ToolModel.h"

#include <cstdio>

namespace otpix::workflows {

std::string FirmwareVersionText(std::uint32_t version) {
  char digits[12];
  std::snprintf(digits, sizeof digits, "%04X", static_cast<unsigned>(version));
  return std::string("V") + std::string(digits, 2) + "." + std::string(digits + 2, 2);
}

}  // namespace otpix::workflows
