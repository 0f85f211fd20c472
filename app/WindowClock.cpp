/*
 * Real time over Qt's event loop: waits run a nested loop that holds back user input, and
 * scheduled work runs from single-shot timers kept by handle so that Cancel can drop them.
 */
#include "app/WindowClock.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace otpix::app {

std::chrono::steady_clock::time_point EventLoopClock::Now() const {
  return std::chrono::steady_clock::now();
}

void EventLoopClock::SleepFor(Duration duration) {
  // A zero or negative wait still handles pending non-input events once and returns.
  if (duration <= Duration::zero()) {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return;
  }
  QEventLoop loop;
  QTimer::singleShot(duration, Qt::PreciseTimer, &loop, &QEventLoop::quit);
  loop.exec(QEventLoop::ExcludeUserInputEvents);
}

EventLoopClock::~EventLoopClock() = default;

int EventLoopClock::Schedule(Duration delay, std::function<void()> work) {
  // Handles start at 1 and only grow, so a cancelled handle is never reused.
  const int handle = ++next_;
  auto timer = std::make_unique<QTimer>();
  timer->setSingleShot(true);
  timer->setTimerType(Qt::PreciseTimer);
  QObject::connect(timer.get(), &QTimer::timeout, [this, handle, work = std::move(work)] {
    // The timer is let go before the work runs, so the work may schedule or cancel freely.
    if (auto found = timers_.find(handle); found != timers_.end()) {
      // The timer is emitting this signal, so it is deleted later rather than here.
      found->second.release()->deleteLater();
      timers_.erase(found);
    }
    work();
  });
  timer->start(delay);
  timers_[handle] = std::move(timer);
  return handle;
}

void EventLoopClock::Cancel(int handle) {
  // Erasing destroys the timer, which stops it; an unknown handle erases nothing.
  timers_.erase(handle);
}

}  // namespace otpix::app
