#pragma once

#include <QTimer>
#include <chrono>
#include <functional>
#include <map>
#include <memory>

#include "base/Clock.h"

namespace otpix::app {

// The window's one clock: the workflows' waits, the click guard and every timer of the window
// read it, so they can never disagree.
class WindowClock : public base::Clock {
 public:
  // Runs work once, delay from now on this clock, in the UI thread. Returns a handle for Cancel.
  virtual int Schedule(Duration delay, std::function<void()> work) = 0;
  // Forgets a scheduled run; nothing when it has run or was cancelled.
  virtual void Cancel(int handle) = 0;
};

// Real time. A wait keeps the event loop running (repaints, tool notices, timers, signals) and
// holds back the user's input until the wait is over, so the window never freezes and no click
// starts anything inside a workflow.
class EventLoopClock final : public WindowClock {
 public:
  std::chrono::steady_clock::time_point Now() const override;
  void SleepFor(Duration duration) override;
  int Schedule(Duration delay, std::function<void()> work) override;
  void Cancel(int handle) override;
  ~EventLoopClock() override;

 private:
  int next_ = 0;
  std::map<int, std::unique_ptr<QTimer>> timers_;
};

}  // namespace otpix::app
