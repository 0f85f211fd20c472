/*
 * Formats definition errors for display and cuts one block's text out of the loaded definition.
 */
#include "devicedata/DeviceDefinition.h"

#include "devicedata/BlockExtraction.h"
#include "devicedata/TextConcat.h"

namespace otpix::devicedata {

std::string DefinitionError::Text() const {
  const auto where = line > 0 ? Concat(", line ", std::to_string(line)) : std::string();
  return Concat("Device definition '", definition, "'", where, ": ", problem);
}

std::string TDeviceDefinition::ExtractBlock(std::string_view heading) const {
  return std::string(FindBlock(FFilFile, heading).text);
}

}  // namespace otpix::devicedata
