/*
 * Participant clocks forward their waits to the shared time, whose mutex guards the counts and the
 * listed wait ends. Each new wait or leave tries to jump the time to the earliest end once all
 * remaining participants wait, waking the waiters whose end it reaches.
 */
#include "base/SharedSimulatedTime.h"

namespace otpix::base {

class SharedSimulatedTime::Participant final : public Clock {
 public:
  explicit Participant(SharedSimulatedTime& time) : time_(time) {}
  Participant(const Participant&) = delete;
  Participant& operator=(const Participant&) = delete;
  ~Participant() override { time_.Leave(); }

  std::chrono::steady_clock::time_point Now() const override {
    return std::chrono::steady_clock::time_point(time_.Elapsed());
  }
  void SleepFor(Duration duration) override { time_.SleepFor(duration); }

 private:
  SharedSimulatedTime& time_;
};

std::unique_ptr<Clock> SharedSimulatedTime::Join() {
  {
    const std::lock_guard lock(mutex_);
    ++active_;
  }
  return std::make_unique<Participant>(*this);
}

SharedSimulatedTime::Duration SharedSimulatedTime::Elapsed() const {
  const std::lock_guard lock(mutex_);
  return Duration(now_);
}

void SharedSimulatedTime::SleepFor(Duration duration) {
  // A zero or negative wait returns at once, neither listed nor counted.
  if (duration.count() <= 0) return;
  std::unique_lock lock(mutex_);
  const Duration::rep wakeUp = now_ + duration.count();
  const auto mine = wakeUps_.insert(wakeUp);
  ++waiting_;
  MoveOnWhenAllWait();
  moved_.wait(lock, [&] { return now_ >= wakeUp; });
  // The end of this wait stays listed until its thread runs again, so the time cannot pass it
  // while the thread has yet to act.
  wakeUps_.erase(mine);
  --waiting_;
}

void SharedSimulatedTime::Leave() {
  const std::lock_guard lock(mutex_);
  --active_;
  MoveOnWhenAllWait();
}

void SharedSimulatedTime::MoveOnWhenAllWait() {
  // Stops while a listed end is already reached, since its woken thread still counts as waiting:
  // with ends 30 and 100 and the time at 30, the time stays at 30 until that thread runs again.
  if (waiting_ < active_ || wakeUps_.empty() || *wakeUps_.begin() <= now_) return;
  now_ = *wakeUps_.begin();
  moved_.notify_all();
}

}  // namespace otpix::base
