#include "devicedata/DeviceDefinition.h"

#include "devicedata/BlockExtraction.h"

namespace otpix::devicedata {

std::string DefinitionError::Text() const {
  std::string text = "Device definition '" + definition + "'";
  if (line > 0) text += ", line " + std::to_string(line);
  return text + ": " + problem;
}

std::string TDeviceDefinition::ExtractBlock(std::string_view heading) const {
  return std::string(FindBlock(FFilFile, heading).text);
}

}  // namespace otpix::devicedata
