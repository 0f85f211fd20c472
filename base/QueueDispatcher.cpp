/*
 * Posted work waits in a mutex-guarded queue. The running thread swaps the whole queue out and
 * runs it unlocked, so work that posts more work lands in the next batch instead of deadlocking.
 */
#include "base/QueueDispatcher.h"

#include <utility>

namespace otpix::base {

void QueueDispatcher::Post(std::function<void()> work) {
  {
    const std::lock_guard lock(mutex_);
    queue_.push_back(std::move(work));
  }
  posted_.notify_all();
}

std::size_t QueueDispatcher::RunPending() {
  std::deque<std::function<void()>> batch;
  {
    const std::lock_guard lock(mutex_);
    batch.swap(queue_);
  }
  for (auto& work : batch) work();
  return batch.size();
}

std::size_t QueueDispatcher::RunUntilIdle() {
  std::size_t ran = 0;
  while (const std::size_t batch = RunPending()) ran += batch;
  return ran;
}

bool QueueDispatcher::RunUntil(const std::function<bool()>& done,
                               std::chrono::steady_clock::time_point deadline) {
  for (;;) {
    if (done()) return true;
    // Checked apart from the wait, which returns at once while work keeps arriving.
    if (std::chrono::steady_clock::now() >= deadline) return false;
    {
      std::unique_lock lock(mutex_);
      // A timeout with the queue still empty gives done() one last check; otherwise the queued
      // work runs before done() is asked again.
      if (!posted_.wait_until(lock, deadline, [this] { return !queue_.empty(); })) return done();
    }
    RunPending();
  }
}

}  // namespace otpix::base
