/*
 * Backs base::Clock with std::chrono::steady_clock and real thread sleeps, unaffected by
 * wall-clock changes.
 */
#include "platform/SteadyClock.h"

#include <thread>

namespace otpix::platform {

std::chrono::steady_clock::time_point SteadyClock::Now() const {
  return std::chrono::steady_clock::now();
}

void SteadyClock::SleepFor(Duration duration) {
  std::this_thread::sleep_for(duration);
}

}  // namespace otpix::platform
