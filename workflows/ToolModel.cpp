#include "workflows/ToolModel.h"

#include "base/Text.h"

namespace otpix::workflows {

std::string FirmwareVersionText(std::uint32_t version) {
  const std::string digits = base::HexDigits(version, 4);
  return "V" + digits.substr(0, 2) + "." + digits.substr(2, 2);
}

}  // namespace otpix::workflows
