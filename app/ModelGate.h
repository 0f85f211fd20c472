#pragma once

#include <deque>
#include <functional>

namespace otpix::app {

// Keeps the main-window model to one call at a time. A workflow waits with the event loop
// running, so a timer or a tool notice can come due inside it: such work is run after the call
// in progress ends, in order. The user's own input is dropped instead (the click guard would
// turn it away anyway). After every outermost call the window mirrors the model.
class ModelGate {
 public:
  // Run after every outermost call (the window mirrors the model then).
  void SetAfterCall(std::function<void()> afterCall) { afterCall_ = std::move(afterCall); }

  // Runs work now, or after the call in progress.
  void Run(std::function<void()> work);
  // Runs the user's action now; dropped while a call is in progress.
  void Offer(const std::function<void()>& action);
  [[nodiscard]] bool Busy() const { return busy_; }

 private:
  std::function<void()> afterCall_;
  bool busy_ = false;
  std::deque<std::function<void()>> later_;
};

}  // namespace otpix::app
