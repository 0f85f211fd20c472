#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <set>

#include "base/Clock.h"

namespace otpix::base {

// Simulated time that several threads live in side by side, as tools work side by side on one
// bench: a thread's wait ends once every other thread waits as well (or has left) and the shared
// time has reached the end of the wait. Threads that wait at the same time thus take as long
// as the longest of them, work between waits takes no simulated time, and nothing ever waits in
// real time. Each thread waits through its own participant clock.
class SharedSimulatedTime {
 public:
  using Duration = Clock::Duration;

  SharedSimulatedTime() = default;
  SharedSimulatedTime(const SharedSimulatedTime&) = delete;
  SharedSimulatedTime& operator=(const SharedSimulatedTime&) = delete;

  // The clock of a new participant; it leaves the shared time when destroyed. Join every
  // participant before any of them waits, so that none misses the start. The shared time must
  // outlive its clocks.
  [[nodiscard]] std::unique_ptr<Clock> Join();

  // Time passed since the start.
  [[nodiscard]] Duration Elapsed() const;

 private:
  class Participant;

  void SleepFor(Duration duration);
  void Leave();
  // Moves the time on to the earliest end of a wait once every participant waits.
  void MoveOnWhenAllWait();

  mutable std::mutex mutex_;
  std::condition_variable moved_;
  int active_ = 0;   // participants that have not left
  int waiting_ = 0;  // of those, the ones in a wait
  Duration::rep now_ = 0;
  std::multiset<Duration::rep> wakeUps_;  // the ends of the waits in progress
};

}  // namespace otpix::base
