/*
 * Drives a TransferWatch on a made-up clock to see when it gives up. Watch advances time one step
 * at a time, reports the running byte total and asks for a fault after each step, returning the
 * first fault and when it came.
 */
#include <gtest/gtest.h>

#include "webupdate/TransferWatch.h"

namespace otpix::webupdate {
namespace {

using std::chrono::seconds;

struct Pace {
  seconds step;
  std::uint64_t bytesPerStep;
  int steps;
};

// The fault the watch finds while bytes arrive at the pace, and the time it found it at.
std::pair<std::string, seconds> Watch(const TransferLimits& limits, const Pace& pace) {
  const TransferWatch::TimePoint start{};
  TransferWatch watch(limits, start);
  TransferWatch::TimePoint now = start;
  std::uint64_t total = 0;
  for (int step = 0; step < pace.steps; ++step) {
    now += pace.step;
    // Received takes the total so far, not the step's bytes; a pace of zero bytes reports nothing,
    // which is silence.
    if (pace.bytesPerStep > 0) watch.Received(total += pace.bytesPerStep, now);
    if (std::string fault = watch.Fault(now); !fault.empty()) {
      return {fault, std::chrono::duration_cast<seconds>(now - start)};
    }
  }
  return {"", std::chrono::duration_cast<seconds>(now - start)};
}

TEST(TransferWatchTest, ATransferEndsWhenItStallsOrTricklesNeverForItsLength) {
  struct Case {
    const char* name;
    TransferLimits limits;
    Pace pace;
    std::string fault;
    seconds at;
  };
  // Default limits, which by the cases below set no overall time and fault after 30 s of silence
  // or of under 1024 bytes a second.
  const TransferLimits usual;
  const Case cases[] = {
      {"EightyKilobytesASecondForAnHour", usual, {seconds(1), 80 * 1024, 3600}, "", seconds(3600)},
      {"OneKilobyteASecondJustSuffices", usual, {seconds(1), 1024, 600}, "", seconds(600)},
      {"OneByteEveryTenSeconds",
       usual,
       {seconds(10), 1, 100},
       "Less than 1024 bytes a second arrived for 30 s.",
       seconds(30)},
      {"Silence", usual, {seconds(31), 0, 1}, "No data arrived for 30 s.", seconds(31)},
      {"AnOverallLimitWhereOneIsSet",
       {.overall = seconds(60)},
       {seconds(1), 80 * 1024, 100},
       "The transfer was not done within 60 s.",
       seconds(60)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto [fault, at] = Watch(c.limits, c.pace);
    EXPECT_EQ(fault, c.fault);
    EXPECT_EQ(at, c.at);
  }
}

}  // namespace
}  // namespace otpix::webupdate
