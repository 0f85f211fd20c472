/*
 * Fills the broken-down local time with localtime_r and takes its UTC offset from tm_gmtoff.
 */
#include "base/LocalTime.h"

namespace otpix::base {

LocalTime LocalTimeAt(std::time_t moment) {
  LocalTime local;
  localtime_r(&moment, &local.fields);
  local.utcOffsetSeconds = local.fields.tm_gmtoff;
  return local;
}

}  // namespace otpix::base
