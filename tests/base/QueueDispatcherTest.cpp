/*
 * Checks QueueDispatcher's ways of running posted work: RunPending runs what was queued when it
 * started, RunUntilIdle also runs what that work posts, and RunUntil runs work, including work
 * posted from other threads, until a condition holds or a deadline passes.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "base/QueueDispatcher.h"

namespace otpix::base {
namespace {

using std::chrono::steady_clock;

TEST(QueueDispatcherTest, RunPendingRunsQueuedWorkInOrderAndLeavesNewWorkForLater) {
  QueueDispatcher dispatcher;
  std::vector<int> ran;
  dispatcher.Post([&] { ran.push_back(1); });
  dispatcher.Post([&] {
    ran.push_back(2);
    dispatcher.Post([&] { ran.push_back(3); });
  });
  // The third item is posted while the second runs, so it waits for the next call: 2, then 1, then
  // 0.
  EXPECT_EQ(dispatcher.RunPending(), 2u);
  EXPECT_THAT(ran, testing::ElementsAre(1, 2));
  EXPECT_EQ(dispatcher.RunPending(), 1u);
  EXPECT_THAT(ran, testing::ElementsAre(1, 2, 3));
  EXPECT_EQ(dispatcher.RunPending(), 0u);
}

TEST(QueueDispatcherTest, RunUntilIdleAlsoRunsWorkPostedWhileItRuns) {
  QueueDispatcher dispatcher;
  std::vector<int> ran;
  dispatcher.Post([&] {
    ran.push_back(1);
    dispatcher.Post([&] { ran.push_back(2); });
  });
  // Counts the first item and the one it posted.
  EXPECT_EQ(dispatcher.RunUntilIdle(), 2u);
  EXPECT_THAT(ran, testing::ElementsAre(1, 2));
  EXPECT_EQ(dispatcher.RunUntilIdle(), 0u);
}

TEST(QueueDispatcherTest, RunUntilRunsWorkPostedByOtherThreadsUntilDone) {
  QueueDispatcher dispatcher;
  constexpr int kThreads = 4;
  constexpr int kPostsEach = 250;
  int ran = 0;  // touched only by the thread that runs the queue
  std::vector<std::jthread> posters;
  for (int t = 0; t < kThreads; ++t) {
    // posters is declared last, so its threads are joined before dispatcher and ran go away.
    posters.emplace_back([&] {
      for (int i = 0; i < kPostsEach; ++i) dispatcher.Post([&] { ++ran; });
    });
  }
  // The deadline only guards against a hang; the work ends the wait long before.
  EXPECT_TRUE(dispatcher.RunUntil([&] { return ran == kThreads * kPostsEach; },
                                  steady_clock::now() + std::chrono::minutes(1)));
}

TEST(QueueDispatcherTest, RunUntilGivesUpAtTheDeadlineEvenWhileWorkKeepsArriving) {
  QueueDispatcher dispatcher;
  // A deadline already past and a condition never true: RunUntil returns false.
  EXPECT_FALSE(dispatcher.RunUntil([] { return false; }, steady_clock::now()));

  // Each run posts itself again, so the queue never empties and RunUntil must still stop at the
  // deadline.
  std::function<void()> repost = [&] { dispatcher.Post(repost); };
  dispatcher.Post(repost);
  EXPECT_FALSE(dispatcher.RunUntil([] { return false; }, steady_clock::now()));
}

}  // namespace
}  // namespace otpix::base
