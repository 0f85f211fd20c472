#pragma once

#include <atomic>
#include <chrono>

#include "toollink/Clock.h"

namespace otpix::testsupport {

// A clock that never waits: SleepFor and Advance move the fake time on at once, Now() reads it.
// Safe to use from several threads.
class FakeClock final : public toollink::Clock {
 public:
  std::chrono::steady_clock::time_point Now() const override {
    return std::chrono::steady_clock::time_point(std::chrono::milliseconds(elapsedMs_.load()));
  }
  void SleepFor(Duration duration) override { Advance(duration); }
  void Advance(Duration duration) { elapsedMs_ += duration.count(); }
  // Fake time passed since construction.
  [[nodiscard]] Duration Elapsed() const { return Duration(elapsedMs_.load()); }

 private:
  std::atomic<Duration::rep> elapsedMs_{0};
};

}  // namespace otpix::testsupport
