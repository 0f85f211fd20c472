/*
 * Tests WinHidDevice on a FakeHidSystem with one tool plugged at kPath, whose input reports are 8
 * bytes and output reports 6. The device is built from the same facts, and the fixture keeps the
 * path's FakeFileState, whose script sets each operation's result and whose log records the calls.
 * The device has to be opened through Opened before any I/O. The tests then check that writes are
 * padded or cut to the output length, and that reads ask for the full input length and copy only
 * what fits. They also check that a timeout cancels the read on the manual clock, and that a
 * closed or output-less device does nothing.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/windows/WinHidDevice.h"
#include "tests/platform/windows/FakeHidSystem.h"

namespace otpix::platform::windows {
namespace {

using std::chrono::milliseconds;
using testing::ElementsAre;
using toollink::HidReadResult;
using Kind = IoOutcome::Kind;

const std::wstring kPath = L"\\\\?\\hid#vid_2f6b&pid_0108#7&1a2b&0&0000#{4d1e55b2}";

class WinHidDeviceTest : public testing::Test {
 protected:
  // The tool is plugged with the same facts the device below is built from.
  WinHidDeviceTest() { system_.Plug(kPath, facts_); }

  // The device checked out, its log cleared.
  WinHidDevice& Opened() {
    // EXPECT rather than ASSERT, so a failed open still returns the device and the later checks
    // fail instead.
    EXPECT_TRUE(device_.Open());
    return device_;
  }

  base::ManualClock clock_;
  FakeHidSystem system_{clock_};
  // Vendor, product, product string, serial, input length and output length. It is declared before
  // device_, since members are initialised in declaration order and device_ is built from it.
  HidFacts facts_{0x2F6B, 0x0108, "UT530", "A1B2", 8, 6};
  WinHidDevice device_{system_, kPath, facts_, clock_};
  std::shared_ptr<FakeFileState> file_ = system_.File(kPath);
};

TEST_F(WinHidDeviceTest, KnowsItselfFromTheSystemsFacts) {
  EXPECT_EQ(device_.Info().vendorId, 0x2F6B);
  EXPECT_EQ(device_.Info().productId, 0x0108);
  EXPECT_EQ(device_.Info().productString, "UT530");
  EXPECT_EQ(device_.Info().serialNumber, "A1B2");
  EXPECT_EQ(device_.InputReportLength(), 8u);
  EXPECT_EQ(device_.OutputReportLength(), 6u);
}

TEST_F(WinHidDeviceTest, OutputReportKeepsItsIdAndIsCutOrPaddedToTheOutputLength) {
  file_->script = {{true, true, {Kind::Transferred, 6}, {}},
                   {true, true, {Kind::Transferred, 6}, {}}};
  const std::vector<std::uint8_t> shortReport{0x00, 0x05, 0x81};
  const std::vector<std::uint8_t> longReport{0x00, 1, 2, 3, 4, 5, 6, 7};
  // The 3-byte report is padded with zeros to 6 bytes, and the 8-byte one loses its last two
  // bytes. Byte 0 stays first in both.
  EXPECT_TRUE(Opened().WriteReport(shortReport));
  EXPECT_TRUE(device_.WriteReport(longReport));
  // Each write waits the 1000 ms write limit and finishes without a cancel, because its script
  // entry completes in time.
  EXPECT_THAT(file_->log, ElementsAre("write 00 05 81 00 00 00", "wait 1000", "finish",
                                      "write 00 01 02 03 04 05", "wait 1000", "finish"));
}

TEST_F(WinHidDeviceTest, ReportIsReadWholeAndHandedOverAsFarAsTheCallersBufferGoes) {
  // The fourth field holds what the system puts into the read buffer: 8 bytes for the first read,
  // 3 for the second.
  file_->script = {{true, true, {Kind::Transferred, 8}, {0x00, 0x21, 0x02, 0x00, 7, 8, 9, 10}},
                   {true, true, {Kind::Transferred, 3}, {0x00, 0x2D, 0x02}}};
  std::vector<std::uint8_t> shortBuffer(5, 0xEE);
  // The 5-byte buffer receives the first five of the eight bytes read.
  EXPECT_EQ(Opened().ReadReport(shortBuffer, milliseconds(2000)), HidReadResult::Report);
  EXPECT_THAT(shortBuffer, ElementsAre(0x00, 0x21, 0x02, 0x00, 7));
  // A shorter report leaves no bytes of the one before behind.
  std::vector<std::uint8_t> buffer(8, 0xEE);
  EXPECT_EQ(device_.ReadReport(buffer, milliseconds(2000)), HidReadResult::Report);
  // The bytes past the three transferred come out as zero rather than 0xEE.
  EXPECT_THAT(buffer, ElementsAre(0x00, 0x2D, 0x02, 0, 0, 0, 0, 0));
  EXPECT_THAT(file_->log,
              ElementsAre("read 8", "wait 2000", "finish", "read 8", "wait 2000", "finish"));
}

TEST_F(WinHidDeviceTest, SilentToolEndsTheReadAtItsDeadlineWithTheReadCancelled) {
  std::vector<std::uint8_t> buffer(8);
  // With no script entry the read does not finish, so it ends as Timeout after the full 2000 ms.
  EXPECT_EQ(Opened().ReadReport(buffer, milliseconds(2000)), HidReadResult::Timeout);
  EXPECT_EQ(clock_.Elapsed(), milliseconds(2000));
  EXPECT_THAT(file_->log, ElementsAre("read 8", "wait 2000", "cancel", "finish"));
  EXPECT_FALSE(file_->operationUnderWay);
}

TEST_F(WinHidDeviceTest, ToolPulledOutMidReadIsGone) {
  file_->script = {{true, true, {Kind::Failed, 0}, {}}};
  std::vector<std::uint8_t> buffer(8);
  EXPECT_EQ(Opened().ReadReport(buffer, milliseconds(2000)), HidReadResult::Gone);
  // A failure reported at once ends the read without using the clock.
  EXPECT_EQ(clock_.Elapsed(), milliseconds(0));
}

TEST_F(WinHidDeviceTest, FlushGoesToTheSystemsQueueAndReportsItsFailure) {
  EXPECT_TRUE(Opened().FlushInput());
  // Setting flushes to false makes the fake's flush fail.
  file_->flushes = false;
  EXPECT_FALSE(device_.FlushInput());
  EXPECT_THAT(file_->log, ElementsAre("flush", "flush"));
}

TEST_F(WinHidDeviceTest, DeviceNotOpenOrWithoutOutputReportsDoesNothing) {
  std::vector<std::uint8_t> buffer(8);
  // Before Open, each call fails or reports Gone.
  EXPECT_FALSE(device_.FlushInput());
  EXPECT_FALSE(device_.WriteReport(buffer));
  EXPECT_EQ(device_.ReadReport(buffer, milliseconds(100)), HidReadResult::Gone);

  const std::wstring readOnly = L"\\\\?\\hid#vid_2f6b&pid_0105#1#{4d1e55b2}";
  system_.Plug(readOnly, HidFacts{0x2F6B, 0x0105, "UT540", "C3", 8, 0});
  // Built from the fake's own answer for this path, whose output length is 0.
  WinHidDevice inputOnly(system_, readOnly, *system_.Query(readOnly), clock_);
  ASSERT_TRUE(inputOnly.Open());
  EXPECT_FALSE(inputOnly.WriteReport(buffer));
  // No write reached the file, since the device has no output report.
  EXPECT_TRUE(system_.File(readOnly)->log.empty());

  system_.Unplug(kPath);
  // Open fails once the path is unplugged.
  EXPECT_FALSE(device_.Open());
}

}  // namespace
}  // namespace otpix::platform::windows
