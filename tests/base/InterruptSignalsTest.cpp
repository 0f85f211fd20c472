#include <gtest/gtest.h>

#include <thread>

#include "base/InterruptSignals.h"

namespace otpix::base {
namespace {

// The end of a run wakes the thread that waits for a signal; a second object owns nothing and
// does not wait at all.
TEST(InterruptSignals, AWaitEndsWithoutASignalWhenWoken) {
  const InterruptSignals signals(InterruptSignals::Repeat::Notify);
  ASSERT_TRUE(signals.Installed());
  const InterruptSignals second(InterruptSignals::Repeat::Notify);
  EXPECT_FALSE(second.Installed());
  EXPECT_FALSE(second.Wait());

  std::thread endOfRun([&] { signals.Wake(); });
  EXPECT_FALSE(signals.Wait());
  endOfRun.join();
  EXPECT_EQ(InterruptSignals::First(), 0);
}

}  // namespace
}  // namespace otpix::base
