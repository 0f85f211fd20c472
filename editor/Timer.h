#pragma once

#include <chrono>
#include <functional>

namespace otpix::editor {

// A one-shot timer of the user-interface thread. Tests fire the callback by hand.
class Timer {
 public:
  virtual ~Timer() = default;

  // Runs callback once, delay from now, in the user-interface thread; replaces a pending run.
  virtual void Start(std::chrono::milliseconds delay, std::function<void()> callback) = 0;
  // Cancels a pending run; nothing when none is pending.
  virtual void Stop() = 0;
};

}  // namespace otpix::editor
