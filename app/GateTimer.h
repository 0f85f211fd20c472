#pragma once

#include <optional>

#include "app/ModelGate.h"
#include "app/WindowClock.h"
#include "editor/Timer.h"

namespace otpix::app {

// The editor's one-shot timer (the fuse string entry's second run) on the window's clock; its
// run waits for any model call in progress.
class GateTimer final : public editor::Timer {
 public:
  GateTimer(WindowClock& clock, ModelGate& gate) : clock_(clock), gate_(gate) {}
  ~GateTimer() override { Stop(); }
  GateTimer(const GateTimer&) = delete;
  GateTimer& operator=(const GateTimer&) = delete;

  void Start(std::chrono::milliseconds delay, std::function<void()> callback) override {
    Stop();
    handle_ = clock_.Schedule(delay, [this, callback = std::move(callback)] {
      handle_.reset();
      gate_.Run(callback);
    });
  }
  void Stop() override {
    if (handle_) clock_.Cancel(*handle_);
    handle_.reset();
  }

 private:
  WindowClock& clock_;
  ModelGate& gate_;
  std::optional<int> handle_;
};

}  // namespace otpix::app
