#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

#include "base/Dispatcher.h"

namespace otpix::base {

// The dispatcher of a program without a window toolkit and of the tests: work posted from any
// thread waits in a queue until the main thread runs it with RunPending(), RunUntilIdle() or
// RunUntil().
class QueueDispatcher final : public Dispatcher {
 public:
  void Post(std::function<void()> work) override;

  // Runs the work queued now, in order; work posted meanwhile waits for the next call.
  // Returns how many pieces ran.
  std::size_t RunPending();
  // Runs queued work, including work posted meanwhile, until the queue is empty. Returns how
  // many pieces ran.
  std::size_t RunUntilIdle();
  // Runs queued work as it arrives until done() holds or the deadline passes, sleeping while
  // the queue is empty. Returns done().
  bool RunUntil(const std::function<bool()>& done, std::chrono::steady_clock::time_point deadline);

 private:
  std::mutex mutex_;
  std::condition_variable posted_;
  std::deque<std::function<void()>> queue_;
};

}  // namespace otpix::base
