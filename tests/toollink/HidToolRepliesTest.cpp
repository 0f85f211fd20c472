// What the tool operations take from replies, what they leave after a refusal, and their side
// effects and range checks.
#include <cmath>
#include <vector>

#include "tests/toollink/ToolLinkFixture.h"
#include "toollink/ToolResults.h"
#include "toollink/VoltageCodes.h"

namespace otpix::toollink {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Helpers that replace the device's responder; each call applies to every later request until the
// next call replaces it.
class ReplyTest : public ToolLinkTest {
 protected:
  // Every request is answered with these bytes from reply byte 4, from the given tool ID.
  void ReplyData(Bytes data, std::uint8_t toolId = 0) {
    // data and toolId are captured by value, so the responder stays usable after this call
    // returns.
    device->SetResponder([this, data, toolId](std::span<const std::uint8_t> request) {
      return std::vector<testsupport::Report>{device->Reply(request, data, 0, toolId)};
    });
  }
  // Answers every request with an error reply carrying code, which operations are expected to hand
  // back as their result.
  void Refuse(std::uint16_t code) {
    device->SetResponder([this, code](std::span<const std::uint8_t> request) {
      return std::vector<testsupport::Report>{device->ErrorReply(request, code)};
    });
  }
};

TEST_F(ReplyTest, VersionQueriesReadVersionBuildReleaseAndToolId) {
  // Bytes 0 to 3 are the version, big-endian, which gives 0x105; bytes 4 and 5 are build and
  // release, and the reply's tool ID 5 becomes LastDevID.
  ReplyData({0x00, 0x00, 0x01, 0x05, 7, 9, 0x0A, 0x0B, 0x0C, 0x0D, 1}, 5);
  std::uint32_t version = 0;
  std::uint8_t build = 0, release = 0;
  ASSERT_EQ(tool.GetCTFWVersion(version, build, release), ResultOK);
  EXPECT_EQ(version, 0x105u);
  EXPECT_EQ(build, 7);
  EXPECT_EQ(release, 9);
  EXPECT_EQ(tool.LastDevID(), 5);

  // For the tester query, bytes 0 to 3 give 0x01020304, then come build 5 and alphaBeta 6, then
  // the big-endian words 0x0708 and 0x090A.
  ReplyData({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1}, 3);
  std::uint8_t alphaBeta = 0;
  std::uint16_t productNumber = 0, testerNumber = 0;
  ASSERT_EQ(tool.GetTesterFWVersion(version, build, alphaBeta, productNumber, testerNumber),
            ResultOK);
  EXPECT_EQ(version, 0x01020304u);
  EXPECT_EQ(build, 5);
  EXPECT_EQ(alphaBeta, 6);
  EXPECT_EQ(productNumber, 0x0708);
  EXPECT_EQ(testerNumber, 0x090A);
  EXPECT_EQ(tool.LastDevID(), 3);
  bool init = false;
  ASSERT_EQ(tool.IsTesterInit(init), ResultOK);
  EXPECT_TRUE(init);

  // A refusal zeroes version even though it held 0x55, and leaves LastDevID at 3, from the last
  // accepted reply.
  Refuse(0x0901);
  version = 0x55;
  EXPECT_EQ(tool.GetCTFWVersion(version), 0x0901);
  EXPECT_EQ(version, 0u);
  EXPECT_EQ(tool.LastDevID(), 3);
}

TEST_F(ReplyTest, OutValuesComeFromTheReplyBytes) {
  // Single bytes come from reply byte 4, and words are read big-endian from consecutive bytes, so
  // 0x12,0x34 becomes 0x1234.
  ReplyData({0x12, 0x34, 0x56, 0x78});
  std::uint8_t byte = 0, msb = 0, lsb = 0;
  std::uint16_t first = 0, second = 0;
  bool flag = false;
  ASSERT_EQ(tool.AddOnCheck(byte), ResultOK);
  EXPECT_EQ(byte, 0x12);
  ASSERT_EQ(tool.GetSelectedRelays(1, msb, lsb), ResultOK);
  EXPECT_EQ(msb, 0x12);
  EXPECT_EQ(lsb, 0x34);
  ASSERT_EQ(tool.ConnectDevice(byte), ResultOK);
  EXPECT_EQ(byte, 0x12);
  ASSERT_EQ(tool.GetChecksums(first, second), ResultOK);
  EXPECT_EQ(first, 0x1234);
  EXPECT_EQ(second, 0x5678);
  first = second = 0;
  ASSERT_EQ(tool.SwimExit(first, second), ResultOK);
  EXPECT_EQ(first, 0x1234);
  EXPECT_EQ(second, 0x5678);
  ASSERT_EQ(tool.Swim_GetCRC(first), ResultOK);
  EXPECT_EQ(first, 0x1234);

  // A reply byte of 1 reads as true and 2 as false, for both DetectRFModule and GetStart.
  for (const auto& [replyByte, expected] : {std::pair{1, true}, {2, false}}) {
    ReplyData({static_cast<std::uint8_t>(replyByte)});
    ASSERT_EQ(tool.DetectRFModule(flag), ResultOK);
    EXPECT_EQ(flag, expected);
    ASSERT_EQ(tool.GetStart(flag), ResultOK);
    EXPECT_EQ(flag, expected);
  }
}

TEST_F(ReplyTest, IOReadTakesOnlyTheStatesOneAndTwo) {
  // Only 1 and 2 are stored; 0 and 3 leave state at the 9 it was set to.
  for (const auto& [replyByte, expected] : {std::pair{1, 1}, {2, 2}, {0, 9}, {3, 9}}) {
    ReplyData({static_cast<std::uint8_t>(replyByte)});
    std::uint8_t state = 9;
    ASSERT_EQ(tool.IORead(4, state), ResultOK);
    EXPECT_EQ(state, expected) << replyByte;
  }
}

TEST_F(ReplyTest, ReadsFillTheBufferAfterClearingItsReportPart) {
  struct Case {
    const char* name;
    std::function<toollink::ToolResult(TKelvraHidTool&, TKvrByteArray&)> read;
    // True when the operation zeroes the buffer before copying, so that byte 3, just past the
    // three bytes read, becomes 0 instead of staying 0xEE.
    bool clearsFirst;
  };
  const std::vector<Case> cases = {
      {"CommsRead", [](TKelvraHidTool& t, TKvrByteArray& out) { return t.CommsRead(3, out); },
       true},
      {"I2CRead",
       [](TKelvraHidTool& t, TKvrByteArray& out) { return t.I2CRead(std::uint8_t{1}, 3, out); },
       true},
      {"ROTF", [](TKelvraHidTool& t, TKvrByteArray& out) { return t.ROTF(3, 0x10, out); }, false},
  };
  for (const Case& c : cases) {
    // The reply carries four bytes although three are asked for, so out[3] also shows that the
    // copy stops at the count.
    ReplyData({0x21, 0x22, 0x23, 0x24});
    TKvrByteArray out;
    out.fill(0xEE);
    ASSERT_EQ(c.read(tool, out), ResultOK) << c.name;
    EXPECT_EQ((Bytes{out[0], out[1], out[2]}), (Bytes{0x21, 0x22, 0x23})) << c.name;
    EXPECT_EQ(out[3], c.clearsFirst ? 0 : 0xEE) << c.name;
    // Byte 80 stays 0xEE in every case, so neither the clearing nor the copy reaches it.
    EXPECT_EQ(out[80], 0xEE) << c.name;
  }
}

TEST_F(ReplyTest, ARefusalLeavesClearedOutValuesAtZero) {
  // Every call below returns 0x0A03, so the checks are about what each call leaves in its outputs.
  Refuse(0x0A03);
  TKvrByteArray buffer;
  buffer.fill(0xEE);
  std::uint8_t byte = 9, msb = 9, lsb = 9, state = 9;
  std::uint16_t checksum = 9, other = 9;
  bool flag = true;
  EXPECT_EQ(tool.CommsRead(3, buffer), 0x0A03);
  EXPECT_EQ(buffer[0], 0);
  EXPECT_EQ(tool.AddOnCheck(byte), 0x0A03);
  EXPECT_EQ(byte, 0);
  // Reset so that ConnectDevice's zero is its own and not left over from AddOnCheck.
  byte = 9;
  EXPECT_EQ(tool.ConnectDevice(byte), 0x0A03);
  EXPECT_EQ(byte, 0);
  EXPECT_EQ(tool.GetSelectedRelays(1, msb, lsb), 0x0A03);
  // The sum is zero only if both bytes were cleared from their initial 9.
  EXPECT_EQ(msb + lsb, 0);
  EXPECT_EQ(tool.GetStart(flag), 0x0A03);
  EXPECT_FALSE(flag);
  // Values that are not cleared first keep what they held.
  EXPECT_EQ(tool.IORead(1, state), 0x0A03);
  EXPECT_EQ(state, 9);
  EXPECT_EQ(tool.GetChecksums(checksum, other), 0x0A03);
  // 9 + 9, so neither checksum was touched.
  EXPECT_EQ(checksum + other, 18);
}

// The refusal 0x16FD still sets detected, while 0x1601 clears it; the refusal code is returned in
// both cases.
TEST_F(ReplyTest, DetectRFModuleCountsAnRFTimeoutAsDetected) {
  bool detected = false;
  Refuse(0x16FD);
  EXPECT_EQ(tool.DetectRFModule(detected), 0x16FD);
  EXPECT_TRUE(detected);
  Refuse(0x1601);
  EXPECT_EQ(tool.DetectRFModule(detected), 0x1601);
  EXPECT_FALSE(detected);
}

TEST_F(ReplyTest, PowerAndEventModeFollowTheirCommands) {
  ASSERT_EQ(tool.PowerOnDUT(), ResultOK);
  EXPECT_TRUE(tool.IsPowerOn());
  Refuse(0x0301);
  EXPECT_EQ(tool.PowerOffDUT(), 0x0301);
  // A refused power-off keeps IsPowerOn true, so the power state follows only accepted commands.
  EXPECT_TRUE(tool.IsPowerOn());
  // The event mode is remembered whatever the tool answers.
  EXPECT_EQ(tool.EventMode(true), 0x0301);
  EXPECT_TRUE(tool.EventModeEnabled());
  ReplyData({});
  ASSERT_EQ(tool.PowerOffDUT(), ResultOK);
  EXPECT_FALSE(tool.IsPowerOn());
  ASSERT_EQ(tool.EventMode(false, 10), ResultOK);
  EXPECT_FALSE(tool.EventModeEnabled());
}

// The output is the voltage of the chosen step, not the one requested: 3.3 gives 3.30 (step 141,
// checked below), 5.0 gives 4.99, and 0.0 stays 0.0.
TEST_F(ReplyTest, SelectedVoltageIsTheVoltageOfTheToolsStep) {
  for (const auto& [volts, selected] : {std::pair{3.3, 3.30}, {5.0, 4.99}, {0.0, 0.0}}) {
    double result = -1;
    ASSERT_EQ(tool.SetDUTVoltage(volts, result), ResultOK);
    EXPECT_DOUBLE_EQ(result, selected) << volts;
  }
  Refuse(0x0702);
  double result = -1;
  EXPECT_EQ(tool.SetDUTVoltage(3.3, result), 0x0702);
  // A refusal resets the reported voltage to 0 instead of leaving the -1 it held.
  EXPECT_EQ(result, 0.0);
}

// 140.5*3/128 and 141.5*3/128 fall exactly halfway between steps, so the expected 140 and 142 show
// that ties go to the even step.
TEST(VoltageCodesTest, RoundHalfToEven) {
  EXPECT_EQ(SupplyStep(140.5 * 3 / 128), 140);
  EXPECT_EQ(SupplyStep(141.5 * 3 / 128), 142);
  EXPECT_EQ(AdjustableVoltageCode(5.0), 3103);
  EXPECT_DOUBLE_EQ(StepVoltage(141), 3.30);
}

TEST_F(ReplyTest, ArgumentsOutOfRangeAreRefusedBeforeAnythingIsSent) {
  double selected = 1;
  // Each case is a call that must be rejected with InvalidParameterCode. The long-buffer limit
  // follows from the 32-byte blocks seen in the sequence tests: 8193 bytes would need 257 blocks.
  const std::vector<std::pair<const char*, std::function<toollink::ToolResult()>>> cases = {
      {"supply step above 255", [&] { return tool.SetDUTVoltage(6.0, selected); }},
      {"negative supply step", [&] { return tool.SetDUTVoltage(-1.0, selected); }},
      {"voltage beyond 12 bits", [&] { return tool.SetDUTVoltage(6.7); }},
      {"PSU voltage not a number", [&] { return tool.SetPSUVoltage(std::nan("")); }},
      {"empty long buffer", [&] { return tool.WriteLongBuffer(1, 0, 0, TKvrByteArray{}); }},
      {"long buffer beyond 256 blocks",
       [&] { return tool.WriteLongBuffer(1, 0, 8193, TKvrByteArray{}); }},
      {"long-streaming set-up below 4", [&] { return tool.SetLongStreamingLength(64, 3); }},
      {"write beyond the buffer",
       [&] {
         TKvrByteArray data{};
         return tool.CommsWrite(std::uint16_t{32769}, data);
       }},
  };
  for (const auto& [name, operation] : cases) {
    EXPECT_EQ(operation(), InvalidParameterCode) << name;
  }
  // No report was written at all, so every check runs before the first exchange.
  EXPECT_TRUE(device->Written().empty());
}

}  // namespace
}  // namespace otpix::toollink
