#pragma once

#include <chrono>

#include "base/Clock.h"

namespace otpix::workflows {

// Keeps a second workflow from starting while one runs and for 300 ms after it ended. Set at the
// start of a run; re-armed at every ending, after which it clears itself once the clock has
// moved on by 300 ms (the main window's one-shot timer).
class ClickGuard {
 public:
  static constexpr std::chrono::milliseconds kRearmDelay{300};

  explicit ClickGuard(const base::Clock& clock) : clock_(clock) {}

  void Set() {
    set_ = true;
    armed_ = false;
  }
  void Rearm() {
    armed_ = true;
    clearAt_ = clock_.Now() + kRearmDelay;
  }
  [[nodiscard]] bool IsSet() const { return set_ && !(armed_ && clock_.Now() >= clearAt_); }

 private:
  const base::Clock& clock_;
  bool set_ = false;
  bool armed_ = false;
  std::chrono::steady_clock::time_point clearAt_{};
};

}  // namespace otpix::workflows
