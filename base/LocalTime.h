#pragma once

#include <ctime>

namespace otpix::base {

// The wall-clock time of this machine's time zone at a moment, and how far that is ahead of UTC.
struct LocalTime {
  std::tm fields{};
  long utcOffsetSeconds = 0;  // +3600 for UTC+01:00
};

[[nodiscard]] LocalTime LocalTimeAt(std::time_t moment);

}  // namespace otpix::base
