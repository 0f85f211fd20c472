/*
 * A FIFO of work guarded by a mutex, which RunPending drains on the calling thread.
 */
#include "tests/support/QueueDispatcher.h"

#include <utility>

namespace otpix::testsupport {

void QueueDispatcher::Post(std::function<void()> work) {
  std::lock_guard lock(mutex_);
  queue_.push_back(std::move(work));
}

std::size_t QueueDispatcher::RunPending() {
  std::size_t ran = 0;
  for (;;) {
    std::function<void()> work;
    {
      std::lock_guard lock(mutex_);
      if (queue_.empty()) return ran;
      work = std::move(queue_.front());
      queue_.pop_front();
    }
    // The work runs outside the lock, so it can Post more work without deadlocking.
    work();
    ++ran;
  }
}

std::size_t QueueDispatcher::PendingCount() const {
  std::lock_guard lock(mutex_);
  return queue_.size();
}

}  // namespace otpix::testsupport
