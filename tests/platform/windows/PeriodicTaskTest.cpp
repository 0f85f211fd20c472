/*
 * Checks that PeriodicTask keeps calling its callback at its interval, and that destroying it ends
 * the task at once rather than after the interval.
 */
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

#include "platform/windows/PeriodicTask.h"

namespace otpix::platform::windows {
namespace {

using std::chrono::hours;
using std::chrono::milliseconds;

TEST(PeriodicTaskTest, RunsAgainAndAgainUntilItGoes) {
  std::mutex mutex;
  std::condition_variable ran;
  int runs = 0;
  {
    PeriodicTask task(milliseconds(1), [&] {
      const std::lock_guard lock(mutex);
      ++runs;
      ran.notify_all();
    });
    std::unique_lock lock(mutex);
    // The callback thread raises runs under the same mutex and notifies, so this wait wakes once
    // three runs are done.
    ran.wait(lock, [&] { return runs >= 3; });
  }
  // The task is gone after the block, but runs is still read under the lock it was written under.
  const std::lock_guard lock(mutex);
  const int ended = runs;
  EXPECT_GE(ended, 3);
}

TEST(PeriodicTaskTest, EndDoesNotWaitOutTheInterval) {
  bool ran = false;
  {
    PeriodicTask task(hours(1), [&] { ran = true; });
  }  // would hold the test for an hour
  EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace otpix::platform::windows
