#pragma once

#include <chrono>

namespace otpix::base {

// Time as the system sees it. Real clocks sleep; the test clock only advances, so waits and
// deadlines cost no real time in tests.
class Clock {
 public:
  using Duration = std::chrono::milliseconds;
  virtual ~Clock() = default;
  virtual std::chrono::steady_clock::time_point Now() const = 0;
  virtual void SleepFor(Duration duration) = 0;
};

}  // namespace otpix::base
