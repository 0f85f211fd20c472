/*
 * Drives ReadOnce and WriteWithin against a FakeHidFile whose shared FakeFileState scripts the
 * result of each operation and logs every call it gets. Each case sets a script, makes one call,
 * then compares the outcome with the logged sequence of read or write, wait, cancel and finish.
 * The check on operationUnderWay after every call confirms that nothing is still pending on
 * return, so the buffer passed in is free again. The ManualClock lets a wait that runs out move
 * time forward without real sleeping.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/windows/OverlappedIo.h"
#include "tests/platform/windows/FakeHidSystem.h"

namespace otpix::platform::windows {
namespace {

using std::chrono::milliseconds;
using testing::ElementsAre;
using testing::ElementsAreArray;
using Kind = IoOutcome::Kind;
using Outcome = RawRead::Outcome;

class OverlappedIoTest : public testing::Test {
 protected:
  std::shared_ptr<FakeFileState> state_ = std::make_shared<FakeFileState>();
  base::ManualClock clock_;
  FakeHidFile file_{state_, clock_};
};

TEST_F(OverlappedIoTest, ReadEndsAsTheSystemSaysAndNeverHandsBackABufferStillInUse) {
  const struct {
    const char* name;
    // The first flag tells whether the system accepts the call and the second whether it completes
    // within the wait; then come the outcome and the bytes delivered.
    FakeOperation operation;
    Outcome expected;
    std::vector<std::string> calls;
  } cases[] = {
      {"report in time",
       {true, true, {Kind::Transferred, 5}, {}},
       Outcome::Report,
       {"read 8", "wait 300", "finish"}},
      {"nothing in time",
       {true, false, {Kind::Cancelled, 0}, {}},
       Outcome::Nothing,
       {"read 8", "wait 300", "cancel", "finish"}},
      // The report completed between the end of the wait and the cancel: it is not lost.
      {"report as the wait ran out",
       {true, false, {Kind::Transferred, 5}, {}},
       Outcome::Report,
       {"read 8", "wait 300", "cancel", "finish"}},
      {"empty transfer",
       {true, true, {Kind::Transferred, 0}, {}},
       Outcome::Nothing,
       {"read 8", "wait 300", "finish"}},
      {"device pulled out",
       {true, true, {Kind::Failed, 0}, {}},
       Outcome::Failed,
       {"read 8", "wait 300", "finish"}},
      {"read refused", {false, false, {}, {}}, Outcome::Failed, {"read 8"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture is shared by all cases, so the log is emptied before each one.
    state_->log.clear();
    state_->script = {c.operation};
    // The read asks for the whole buffer, which the log records as "read 8".
    std::vector<std::uint8_t> report(8);
    const RawRead read = ReadOnce(file_, report, milliseconds(300));
    EXPECT_EQ(read.outcome, c.expected);
    // Only a report carries a length, and 5 is the count the Report cases transfer; every other
    // outcome must give 0.
    EXPECT_EQ(read.length, c.expected == Outcome::Report ? 5u : 0u);
    EXPECT_THAT(state_->log, ElementsAreArray(c.calls));
    EXPECT_FALSE(state_->operationUnderWay);
  }
}

TEST_F(OverlappedIoTest, WriteSucceedsOnlyWhenTheWholeReportWentOut) {
  const std::vector<std::uint8_t> report{0x00, 0x02, 0x81, 0x00};
  const struct {
    const char* name;
    FakeOperation operation;
    bool written;
  } cases[] = {
      {"whole report", {true, true, {Kind::Transferred, 4}, {}}, true},
      {"part of it", {true, true, {Kind::Transferred, 3}, {}}, false},
      {"tool not taking it", {true, false, {Kind::Cancelled, 0}, {}}, false},
      {"taken just as the limit ran out", {true, false, {Kind::Transferred, 4}, {}}, true},
      {"device pulled out", {true, true, {Kind::Failed, 0}, {}}, false},
      {"write refused", {false, false, {}, {}}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The log is not cleared here, so it builds up over all the cases.
    state_->script = {c.operation};
    EXPECT_EQ(WriteWithin(file_, report, milliseconds(1000)), c.written);
    EXPECT_FALSE(state_->operationUnderWay);
  }
  // The first entry comes from the whole-report case and shows the four bytes going out in order.
  EXPECT_THAT(state_->log.front(), "write 00 02 81 00");
}

TEST_F(OverlappedIoTest, StalledWriteIsCancelledAfterItsLimit) {
  // A write the system accepts but does not finish in time, ending as cancelled.
  state_->script = {{true, false, {Kind::Cancelled, 0}, {}}};
  EXPECT_FALSE(WriteWithin(file_, std::vector<std::uint8_t>{0, 1}, milliseconds(1000)));
  EXPECT_THAT(state_->log, ElementsAre("write 00 01", "wait 1000", "cancel", "finish"));
  // The wait used up the full limit on the manual clock before the cancel.
  EXPECT_EQ(clock_.Elapsed(), milliseconds(1000));
}

}  // namespace
}  // namespace otpix::platform::windows
