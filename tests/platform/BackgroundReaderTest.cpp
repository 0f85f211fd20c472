/*
 * Drives BackgroundReader with scripted read functions. Reports reach the sink in order, timeouts
 * deliver nothing, and a Gone result ends reading. Stop also ends a reader whose reads only ever
 * time out.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>
#include <future>
#include <mutex>

#include "platform/BackgroundReader.h"

namespace otpix::platform {
namespace {

using toollink::HidReadResult;
using Report = std::vector<std::uint8_t>;

TEST(BackgroundReaderTest, HandsOnEveryReportInOrderAndEndsWhenTheDeviceIsGone) {
  std::deque<std::pair<HidReadResult, Report>> script{{HidReadResult::Report, {0, 1}},
                                                      {HidReadResult::Timeout, {}},
                                                      {HidReadResult::Report, {0, 2}},
                                                      {HidReadResult::Gone, {}}};
  std::promise<void> gone;
  std::vector<Report> delivered;
  BackgroundReader reader(
      [&](Report& report) {
        auto [result, bytes] = script.front();
        script.pop_front();
        report = bytes;
        // The promise is fulfilled inside the read that returns Gone. The main thread therefore
        // stops only after the script's last entry, and the script holds nothing to pop after it.
        if (result == HidReadResult::Gone) gone.set_value();
        return result;
      },
      [&](Report report) { delivered.push_back(std::move(report)); });
  gone.get_future().wait();
  reader.Stop();
  EXPECT_THAT(delivered, testing::ElementsAre(Report{0, 1}, Report{0, 2}));
}

TEST(BackgroundReaderTest, StopEndsAReaderThatNeverGetsAReport) {
  std::promise<void> reading;
  std::once_flag first;
  BackgroundReader reader(
      [&](Report&) {
        // The read is called again and again. call_once keeps the promise from being fulfilled
        // twice, which would throw.
        std::call_once(first, [&] { reading.set_value(); });
        return HidReadResult::Timeout;
      },
      [](Report) { ADD_FAILURE() << "nothing was read"; });
  reading.get_future().wait();
  reader.Stop();
  reader.Stop();  // a second stop, as the destructor does, is harmless
}

}  // namespace
}  // namespace otpix::platform
