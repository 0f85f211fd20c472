/*
 * Tests ReadWithin against a scripted RawReader on a ManualClock. Each attempt consumes at most
 * the wait it is offered, so the clock shows the deadline's effect exactly. The recorded waits
 * show how much time each retry was given.
 */
#include <gtest/gtest.h>

#include <deque>

#include "base/ManualClock.h"
#include "platform/DeadlineRead.h"

namespace otpix::platform {
namespace {

using std::chrono::milliseconds;
using toollink::HidReadResult;
using Outcome = RawRead::Outcome;

// One scripted read attempt: what it returns and how much of its wait it uses up.
struct Attempt {
  Outcome outcome;
  milliseconds used;
};

class DeadlineReadTest : public testing::Test {
 protected:
  // Plays the script; once it runs out, every attempt waits its full time and finds nothing.
  DeadlineReadResult Read(std::deque<Attempt> script, milliseconds timeout) {
    const RawReader reader = [&](milliseconds wait) {
      waits_.push_back(wait);
      EXPECT_GE(wait, milliseconds::zero());
      // Once the script is empty, each attempt is treated as finding nothing after using its whole
      // wait.
      Attempt next{Outcome::Nothing, wait};
      if (!script.empty()) {
        next = script.front();
        script.pop_front();
      }
      // min keeps an attempt from using more than it was offered, so elapsed time never passes the
      // deadline.
      clock_.SleepFor(std::min(next.used, wait));
      // A length of 7 is given only for a report, so a nonzero length in the result shows the
      // report attempt was the one used.
      return RawRead{next.outcome, next.outcome == Outcome::Report ? 7u : 0u};
    };
    return ReadWithin(reader, clock_, timeout);
  }

  // Time passes only when a read waits.
  base::ManualClock clock_;
  std::vector<milliseconds> waits_;
};

TEST_F(DeadlineReadTest, SignalIsRetriedWithTheTimeLeftAndTheReportStillArrives) {
  const auto read = Read({{Outcome::Interrupted, milliseconds(300)},
                          {Outcome::Interrupted, milliseconds(0)},
                          {Outcome::Report, milliseconds(100)}},
                         milliseconds(1000));
  EXPECT_EQ(read.result, HidReadResult::Report);
  EXPECT_EQ(read.length, 7u);
  // With 1000 ms offered, the first signal uses 300, leaving 700. The second uses none, so 700 is
  // offered again to the read that gets the report.
  EXPECT_EQ(waits_,
            (std::vector<milliseconds>{milliseconds(1000), milliseconds(700), milliseconds(700)}));
}

TEST_F(DeadlineReadTest, SignalsUntilTheDeadlineEndInTimeoutNeverInGone) {
  // 20 signals of 150 ms would take 3000 ms. Offered waits shrink as 1000, 850, and so on, and the
  // seventh, offered 100, uses it all, reaching exactly 1000 ms.
  std::deque<Attempt> signals(20, Attempt{Outcome::Interrupted, milliseconds(150)});
  EXPECT_EQ(Read(signals, milliseconds(1000)).result, HidReadResult::Timeout);
  EXPECT_EQ(clock_.Elapsed(), milliseconds(1000));
}

TEST_F(DeadlineReadTest, EarlyEmptyWakeUpWaitsOnButAFailureEndsAtOnce) {
  // Nothing after 10 ms of 100 is retried with 90 ms left, and the report then arrives.
  EXPECT_EQ(Read({{Outcome::Nothing, milliseconds(10)}, {Outcome::Report, milliseconds(5)}},
                 milliseconds(100))
                .result,
            HidReadResult::Report);
  // A failure maps to Gone with no retry, even though time remains.
  EXPECT_EQ(Read({{Outcome::Failed, milliseconds(0)}}, milliseconds(100)).result,
            HidReadResult::Gone);
}

TEST_F(DeadlineReadTest, ZeroTimeoutTriesOnceWithoutWaiting) {
  EXPECT_EQ(Read({}, milliseconds(0)).result, HidReadResult::Timeout);
  // A zero timeout still makes exactly one attempt, with a zero wait.
  EXPECT_EQ(waits_, std::vector<milliseconds>{milliseconds(0)});
}

TEST_F(DeadlineReadTest, EndlessTimeoutIsCutToADay) {
  EXPECT_EQ(Read({{Outcome::Report, milliseconds(1)}}, milliseconds::max()).result,
            HidReadResult::Report);
  // The largest timeout is offered as one 24-hour wait, not as milliseconds::max().
  EXPECT_EQ(waits_, std::vector<milliseconds>{std::chrono::hours(24)});
}

}  // namespace
}  // namespace otpix::platform
