/*
 * Runs the task on its own thread each time a wait of one interval ends without stop_ being set.
 */
#include "platform/windows/PeriodicTask.h"

#include <utility>

namespace otpix::platform::windows {

// thread_ is declared last, so every member Run reads is initialized before the thread starts.
PeriodicTask::PeriodicTask(std::chrono::milliseconds interval, std::function<void()> task)
    : interval_(interval), task_(std::move(task)), thread_([this] { Run(); }) {}

PeriodicTask::~PeriodicTask() {
  {
    const std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void PeriodicTask::Run() {
  std::unique_lock lock(mutex_);
  while (!wake_.wait_for(lock, interval_, [this] { return stop_; })) {
    lock.unlock();
    task_();
    lock.lock();
  }
}

}  // namespace otpix::platform::windows
