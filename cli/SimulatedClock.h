#pragma once

#include <atomic>

#include "toollink/Clock.h"

namespace otpix::cli {

// The time of the simulated bench: waits pass at once and only move the clock on, so a run
// against the simulator takes no real time while the workflows see every wait they make.
class SimulatedClock final : public toollink::Clock {
 public:
  std::chrono::steady_clock::time_point Now() const override {
    return std::chrono::steady_clock::time_point(Duration(elapsedMs_.load()));
  }
  void SleepFor(Duration duration) override { elapsedMs_ += duration.count(); }

 private:
  std::atomic<Duration::rep> elapsedMs_{0};
};

}  // namespace otpix::cli
