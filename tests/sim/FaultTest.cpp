// Faults injected into simulated tools and chips, seen through the tool command component.
#include <string>
#include <vector>

#include "tests/sim/CoreSequences.h"
#include "tests/sim/SimBenchFixture.h"
#include "toollink/ToolResults.h"

namespace otpix::sim::testing {
namespace {

using FaultTest = SimBenchFixture;

TEST_F(FaultTest, ASilentToolTimesOutWithoutRealWaiting) {
  Build("UT540,fault=silent:3");
  EXPECT_EQ(Tool().SetCTID(1), 0);
  EXPECT_EQ(Tool().SetCTID(2), 0);
  const auto before = clock_.Elapsed();
  EXPECT_EQ(Tool().SetCTID(3), 3);
  EXPECT_GE(clock_.Elapsed() - before, Tool().ExchangeTimeout());
  EXPECT_EQ(Tool().SetCTID(4), 3);
}

// silentcmd:0A leaves only command 0x0A unanswered, and error:0E:0E02 refuses only command 0x0E
// with that code. The test reaches these commands through CommsRead and FuseBurnConnect. Connect
// must still pass, and the I2C read afterwards must still answer, so neither fault touches any
// other command.
TEST_F(FaultTest, OneCommandCanBeSilentOrRefusedWithAChosenCode) {
  Build("UT540:KSC536,fault=silentcmd:0A,fault=error:0E:0E02");
  auto chip = SequencesFor("KSC536", Tool(), 0x44);
  ASSERT_EQ(chip->Connect(), 0);
  EXPECT_EQ(Tool().CommsRead(1, data_), 3);
  EXPECT_EQ(Tool().FuseBurnConnect(13, 55, 3, 2), 0x0E02);
  EXPECT_EQ(Tool().I2CRead(std::uint8_t{0x0F}, 1, data_), 0);
}

// unplug:2 removes the device after two commands. The list must be activated to hear of the
// removal, and RunUntilIdle lets the dispatcher deliver it before the list and the controller's
// enumeration are checked.
TEST_F(FaultTest, AnUnpluggedToolLeavesTheToolList) {
  Build("UT540,fault=unplug:2");
  devList_->Activate();
  EXPECT_EQ(Tool().SetCTID(1), 0);
  EXPECT_EQ(Tool().SetCTID(2), 0);
  dispatcher_.RunUntilIdle();
  EXPECT_FALSE(devList_->Connected());
  EXPECT_TRUE(bench_->Controller().Enumerate().empty());
  EXPECT_EQ(Tool().SetCTID(3), 2);
}

// Replies that arrive behind streaming reports or with a stale message ID are still taken.
TEST_F(FaultTest, InterleavedAndStaleRepliesAreAccepted) {
  // Each setup is built afresh, and SCOPED_TRACE names it in any failure. The version 0x0123 set
  // by '@0123' must still come back through the reply under either fault.
  for (const char* setup : {"UT540@0123,fault=interleave:5", "UT540@0123,fault=stale"}) {
    SCOPED_TRACE(setup);
    Build(setup);
    std::uint32_t version = 0;
    EXPECT_EQ(Tool().SetCTID(4), 0);
    EXPECT_EQ(Tool().GetCTFWVersion(version), 0);
    EXPECT_EQ(version, 0x0123u);
  }
}

TEST_F(FaultTest, EveryInputReportAlsoReachesTheBackgroundReader) {
  // The low four bits of a report's first byte give its kind. With interleave:2 the handler must
  // see two streaming reports of kind 0x0F and then the reply of kind 0. With interleave:0 it sees
  // only the reply.
  for (const unsigned interleaved : {0u, 2u}) {
    Build("UT540,fault=interleave:" + std::to_string(interleaved));
    devList_->Activate();
    std::vector<std::uint8_t> kinds;
    devList_->OnDeviceData = [&](std::uint16_t, std::uint8_t, std::span<const std::uint8_t> data) {
      kinds.push_back(data[0] & 0x0F);
    };
    ASSERT_EQ(Tool().SetCTID(1), 0);
    // The background reader hands reports on through the dispatcher, so the handler sees nothing
    // until the dispatcher runs.
    dispatcher_.RunUntilIdle();
    std::vector<std::uint8_t> expected(interleaved, 0x0F);
    expected.push_back(0x00);
    EXPECT_EQ(kinds, expected);
  }
}

TEST_F(FaultTest, LatencyCostsTimePerReport) {
  Build("UT540,fault=latency:1");
  const auto before = clock_.Elapsed();
  ASSERT_EQ(Tool().SetCTID(1), 0);
  EXPECT_EQ(clock_.Elapsed() - before, std::chrono::milliseconds(2));  // request and reply
}

// A latency of 2001 ms per report overruns the deadline, and the exchange must stop the clock at
// 2000 ms instead of waiting out the reply.
TEST_F(FaultTest, AReplySlowerThanTheDeadlineEndsTheExchangeAtTheDeadline) {
  Build("UT540,fault=latency:2001");
  const auto before = clock_.Elapsed();
  EXPECT_EQ(Tool().SetCTID(1), toollink::TimeoutCode);
  EXPECT_EQ(clock_.Elapsed() - before, std::chrono::milliseconds(2000));
}

// The fault spoils the test-mode acknowledgement, so Enter returns 4.
TEST_F(FaultTest, AWrongHandshakeFailsTheEntry) {
  Build("UT540:KSC520,fault=handshake");
  EXPECT_EQ(SequencesFor("KSC520", Tool(), 0)->Connect(), 4);
}

// With weak, freshly burnt fuses fail the margin read until the same fuses are burnt once more;
// weak:never keeps them failing. The normal read shows the burnt value after every burn in both
// cases.
TEST_F(FaultTest, WeakFusesPassTheMarginReadOnlyAfterAnotherBurn) {
  for (const bool settles : {true, false}) {
    Build(settles ? "UT540:KSC544,fault=weak" : "UT540:KSC544,fault=weak:never");
    auto chip = SequencesFor("KSC544", Tool(), 0x44);
    ASSERT_EQ(chip->Connect(), 0);
    std::uint64_t normal = 0, margin = 0;
    for (int burn = 1; burn <= 3; ++burn) {
      ASSERT_EQ(chip->Burn(0x0000000081FF), 0);
      ASSERT_EQ(chip->Read(false, normal), 0);
      ASSERT_EQ(chip->Read(true, margin), 0);
      EXPECT_EQ(normal, 0x0000000081FFu);
      EXPECT_EQ(margin == normal, settles && burn > 1) << "burn " << burn;
    }
  }
}

TEST_F(FaultTest, AFlakyChipReadsDifferentValuesTwice) {
  Build("UT540:KSC420S,fuses=00000010,fault=flaky");
  auto chip = SequencesFor("KSC420S", Tool(), 0);
  ASSERT_EQ(chip->Connect(), 0);
  std::uint64_t first = 0, second = 0;
  ASSERT_EQ(chip->Read(false, first), 0);
  ASSERT_EQ(chip->Read(false, second), 0);
  EXPECT_NE(first, second);
}

TEST_F(FaultTest, AnEmptySocketAnswersNothing) {
  Build("UT540");
  EXPECT_EQ(SequencesFor("KSC520", Tool(), 0)->Connect(), 4);  // SPI reads back 0xFF
  // The socket is powered off between attempts, so each Connect starts its set-up afresh; each of
  // the two I2C cores fails with its own code.
  ASSERT_EQ(Tool().PowerOffDUT(), 0);
  EXPECT_EQ(SequencesFor("KSC420S", Tool(), 0)->Connect(), 0x0A03);
  ASSERT_EQ(Tool().PowerOffDUT(), 0);
  EXPECT_EQ(SequencesFor("KSC536", Tool(), 0x44)->Connect(), 0x1203);
}

TEST_F(FaultTest, OtherHidDevicesAreListedButNotTakenForTools) {
  Build("MOUSE;PID0305;UT530#B7");
  // MOUSE and the bare PID0305 device count as HID devices, but only UT530#B7 enters the tool
  // list, so the command component addresses it.
  EXPECT_EQ(devList_->HidDevices().size(), 3u);
  ASSERT_EQ(devList_->CTData().Count(), 1);
  EXPECT_EQ(devList_->CTData().Entries[0].SerialNumber, "B7");
  EXPECT_EQ(Tool().ProductID(), 0x0108);
}

TEST_F(FaultTest, StreamingReportsCarryConsecutiveCountersAndReassemble) {
  Build("UT540:KSC536");
  devList_->Activate();
  std::vector<std::uint16_t> sizes;
  int missed = 0;
  Tool().OnStreaming = [&](std::uint16_t size, std::uint8_t, std::span<const std::uint8_t>) {
    sizes.push_back(size);
  };
  Tool().OnStreamingDataMissed = [&](std::uint8_t) { ++missed; };
  ASSERT_EQ(SequencesFor("KSC536", Tool(), 0x44)->Connect(), 0);
  // Six pumped reports make three 40-byte frames. Each reassembled frame reaches OnStreaming with
  // size 43, and OnStreamingDataMissed never fires because the report counters are consecutive.
  ASSERT_EQ(Tool().StartStreaming(40, data_), 0);  // two reports per 40-byte frame
  dispatcher_.RunUntilIdle();
  for (int report = 0; report < 6; ++report) bench_->Controller().PumpStreaming();
  dispatcher_.RunUntilIdle();
  EXPECT_EQ(sizes, (std::vector<std::uint16_t>{43, 43, 43}));
  EXPECT_EQ(missed, 0);
  EXPECT_EQ(Tool().StopStreaming(), 0);
}

}  // namespace
}  // namespace otpix::sim::testing
