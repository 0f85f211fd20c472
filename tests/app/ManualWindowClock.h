#pragma once

#include <QCoreApplication>
#include <QEventLoop>
#include <algorithm>
#include <functional>
#include <vector>

#include "app/WindowClock.h"

namespace otpix::app::testing {

// The window's clock for tests: time moves only when something waits or the test advances it,
// and a wait lets the event loop run once (as a real wait does, without the real time). What is
// scheduled runs when the clock passes its time.
class ManualWindowClock final : public WindowClock {
 public:
  std::chrono::steady_clock::time_point Now() const override { return now_; }
  void SleepFor(Duration duration) override {
    ++sleeps;
    if (onSleep) onSleep();
    Advance(duration);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }
  int Schedule(Duration delay, std::function<void()> work) override {
    scheduled_.push_back({++next_, now_ + delay, std::move(work)});
    return next_;
  }
  void Cancel(int handle) override {
    std::erase_if(scheduled_, [handle](const Entry& entry) { return entry.handle == handle; });
  }

  // Moves time on and runs, in time order, what came due.
  void Advance(Duration duration) {
    now_ += duration;
    for (;;) {
      auto due = std::min_element(scheduled_.begin(), scheduled_.end(),
                                  [](const Entry& a, const Entry& b) { return a.at < b.at; });
      if (due == scheduled_.end() || due->at > now_) return;
      auto work = std::move(due->work);
      scheduled_.erase(due);
      work();
    }
  }
  [[nodiscard]] std::size_t Pending() const { return scheduled_.size(); }

  int sleeps = 0;
  std::function<void()> onSleep;  // called at every wait, before time moves

 private:
  struct Entry {
    int handle;
    std::chrono::steady_clock::time_point at;
    std::function<void()> work;
  };
  std::chrono::steady_clock::time_point now_{};
  int next_ = 0;
  std::vector<Entry> scheduled_;
};

}  // namespace otpix::app::testing
