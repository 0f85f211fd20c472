#pragma once

#include <memory>

#include "base/Environment.h"
#include "base/QueueDispatcher.h"
#include "session/BackendRegistry.h"
#include "session/PendingTimer.h"
#include "session/Services.h"
#include "session/ThisProcess.h"

namespace otpix::session {

// The services of a program without an event loop (the command line): work for the main thread
// waits in a queue until the program runs it, the timer fires when the program lets it, and the
// clock is real or, for a simulated bench, passes only as far as the program waits; the
// environment is the process's.
class Headless {
 public:
  explicit Headless(TimeKind time);
  // With a clock of the caller's, e.g. one of several threads' shared simulated time.
  explicit Headless(std::unique_ptr<base::Clock> clock);
  Headless(const Headless&) = delete;
  Headless& operator=(const Headless&) = delete;

  [[nodiscard]] Services Injected() { return {*clock_, dispatcher_, timer_, ThisProcess()}; }
  [[nodiscard]] base::Clock& Clock() { return *clock_; }
  [[nodiscard]] PendingTimer& Timer() { return timer_; }
  // Runs the notices and input reports that wait for the main thread.
  void RunPending();

 private:
  std::unique_ptr<base::Clock> clock_;
  base::QueueDispatcher dispatcher_;
  PendingTimer timer_;
};

}  // namespace otpix::session
