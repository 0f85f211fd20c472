#pragma once

#include <atomic>
#include <chrono>

#include "base/Clock.h"

namespace otpix::base {

// A clock that never waits: SleepFor and Advance move the time on at once, Now() reads it. The
// time of a simulated bench and of the tests, so a run takes no real time while the workflows see
// every wait they make. Safe to use from several threads.
class ManualClock final : public Clock {
 public:
  std::chrono::steady_clock::time_point Now() const override {
    return std::chrono::steady_clock::time_point(Duration(elapsedMs_.load()));
  }
  void SleepFor(Duration duration) override { Advance(duration); }
  void Advance(Duration duration) { elapsedMs_ += duration.count(); }
  // Time passed since construction.
  [[nodiscard]] Duration Elapsed() const { return Duration(elapsedMs_.load()); }

 private:
  std::atomic<Duration::rep> elapsedMs_{0};
};

}  // namespace otpix::base
