#pragma once

#include <atomic>
#include <chrono>

#include "toollink/Clock.h"

namespace otpix::sim {

// The time of a simulated bench: waits pass at once and only move the clock on, so a run against
// the simulator takes no real time while the workflows see every wait they make. Safe to use from
// several threads.
class SimulatedClock final : public toollink::Clock {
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

}  // namespace otpix::sim
