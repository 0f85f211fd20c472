#include "base/LocalTime.h"

namespace otpix::base {

LocalTime LocalTimeAt(std::time_t moment) {
  LocalTime local;
  localtime_s(&local.fields, &moment);
  // The local fields read as if they were UTC are ahead of the moment by the zone's offset.
  std::tm fields = local.fields;
  local.utcOffsetSeconds = static_cast<long>(_mkgmtime(&fields) - moment);
  return local;
}

}  // namespace otpix::base
