#pragma once

#include <functional>

#include "base/Clock.h"
#include "editor/Timer.h"

namespace otpix::session {

// The editor's one-shot timer in a program without an event loop: a started run waits until
// the command lets it fire, after its delay has passed on the clock.
class PendingTimer final : public editor::Timer {
 public:
  explicit PendingTimer(base::Clock& clock) : clock_(clock) {}

  void Start(std::chrono::milliseconds delay, std::function<void()> callback) override {
    delay_ = delay;
    callback_ = std::move(callback);
  }
  void Stop() override { callback_ = nullptr; }

  // Fires the pending runs, including those they start, until none is left. A run that keeps
  // starting another one is given up after a few rounds, so a command never loops forever.
  void FireAll() {
    for (int round = 0; callback_ && round < kMaxRounds; ++round) {
      clock_.SleepFor(delay_);
      auto callback = std::move(callback_);
      callback_ = nullptr;
      callback();
    }
  }

 private:
  static constexpr int kMaxRounds = 16;

  base::Clock& clock_;
  std::chrono::milliseconds delay_{0};
  std::function<void()> callback_;
};

}  // namespace otpix::session
