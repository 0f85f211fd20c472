#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "base/SharedSimulatedTime.h"

namespace otpix::base {
namespace {

using std::chrono::milliseconds;

// Three threads wait side by side: the shared time ends at the longest of them, and each wait
// ends at its own time, never in real time.
TEST(SharedSimulatedTime, ThreadsWaitingSideBySideTakeAsLongAsTheLongest) {
  SharedSimulatedTime time;
  const std::vector<std::vector<int>> waits{{100, 100, 100}, {250}, {50, 1000}};
  std::vector<std::unique_ptr<Clock>> clocks;
  for (std::size_t k = 0; k < waits.size(); ++k) clocks.push_back(time.Join());
  std::vector<std::vector<long>> woke(waits.size());
  std::vector<std::thread> threads;
  for (std::size_t k = 0; k < waits.size(); ++k) {
    threads.emplace_back([&, k, clock = std::move(clocks[k])] {
      for (const int wait : waits[k]) {
        clock->SleepFor(milliseconds(wait));
        woke[k].push_back(
            std::chrono::duration_cast<milliseconds>(clock->Now().time_since_epoch()).count());
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(woke[0], (std::vector<long>{100, 200, 300}));
  EXPECT_EQ(woke[1], (std::vector<long>{250}));
  EXPECT_EQ(woke[2], (std::vector<long>{50, 1050}));
  EXPECT_EQ(time.Elapsed(), milliseconds(1050));
}

// A thread that works without waiting holds the time: the other's wait ends only once it waits
// or leaves.
TEST(SharedSimulatedTime, AWorkingThreadHoldsTheTime) {
  SharedSimulatedTime time;
  std::unique_ptr<Clock> waiting = time.Join();
  std::unique_ptr<Clock> working = time.Join();
  std::thread sleeper([&] { waiting->SleepFor(milliseconds(500)); });
  for (int k = 0; k < 1000; ++k) std::this_thread::yield();
  EXPECT_EQ(time.Elapsed(), milliseconds(0));
  working.reset();  // leaves
  sleeper.join();
  EXPECT_EQ(time.Elapsed(), milliseconds(500));
}

}  // namespace
}  // namespace otpix::base
