#pragma once

#include "base/Clock.h"

namespace otpix::platform {

// The real clock: the monotonic system clock, and sleeping that takes real time.
class SteadyClock final : public base::Clock {
 public:
  std::chrono::steady_clock::time_point Now() const override;
  void SleepFor(Duration duration) override;
};

}  // namespace otpix::platform
