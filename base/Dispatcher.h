#pragma once

#include <functional>

namespace otpix::base {

// Runs work on the UI thread. Qt posts a queued call; the command line and the tests keep a
// queue that is drained while they wait.
class Dispatcher {
 public:
  virtual ~Dispatcher() = default;
  // Safe to call from any thread.
  virtual void Post(std::function<void()> work) = 0;
};

}  // namespace otpix::base
