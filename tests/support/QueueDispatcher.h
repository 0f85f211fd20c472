#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

#include "toollink/Dispatcher.h"

namespace otpix::testsupport {

// Post queues work from any thread; RunPending runs it on the calling thread, including work
// that is posted while it runs, until the queue is empty.
class QueueDispatcher final : public toollink::Dispatcher {
 public:
  void Post(std::function<void()> work) override;
  // Returns how many pieces of work ran.
  std::size_t RunPending();
  [[nodiscard]] std::size_t PendingCount() const;

 private:
  mutable std::mutex mutex_;
  std::deque<std::function<void()>> queue_;
};

}  // namespace otpix::testsupport
