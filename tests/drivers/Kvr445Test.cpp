/*
 * Checks the KSC432 component driver, and the TKVR445Class core where the two differ, against the
 * recording bench. Each test scripts answers or refusals for chosen requests, calls one driver
 * method, then compares the return code, Res() and the exact list of requests sent. A refused
 * request's code is expected back unchanged, and the requests after it are expected to be skipped
 * unless the test shows otherwise.
 */
#include <gtest/gtest.h>

#include <array>

#include "drivers/Kvr445Devices.h"
#include "tests/drivers/DriverBench.h"

namespace otpix::drivers::test {
namespace {

const std::string kEntry = EnterTM({0x00, 0x14, 0, 0, 0, 0, 0, 0});
// Burn pulse for the burn values 2, 1, 1, 40 given to WriteFuses below. The fourth value moves to
// second place, so WriteFuses(..., 2, 1, 1, 40) gives Pulse(2, 40, 1, 1).
const std::string kPulse = Pulse(2, 40, 1, 1);

class Kvr445Test : public DriverBench {
 protected:
  // Binding the device to the bench's tool sends every request it makes into Sent() and every
  // scripted answer back to it.
  Kvr445Test() { device.SetHIDTool(&tool); }
  TKSC432Device device;
};

TEST_F(Kvr445Test, EntryChecksTheHandshakeRegister) {
  struct Case {
    std::uint8_t answer;
    std::uint16_t result;
  };
  // A handshake byte of 0xA5 gives 0 and any other byte, here 0x00, gives 4. The same three
  // requests are sent in both cases.
  for (const Case& c : {Case{0xA5, 0}, Case{0x00, 4}}) {
    ClearSent();
    Answer(RegisterRead(0x0F), {c.answer}, 1);
    EXPECT_EQ(device.EnterTestMode(), c.result);
    EXPECT_EQ(device.Res(), c.result);
    EXPECT_EQ(Sent(), (Requests{StopBitOff(), kEntry, RegisterRead(0x0F)}));
  }
}

TEST_F(Kvr445Test, EntryEndsWhenTheStopConditionIsRefused) {
  Refuse(StopBitOff(), 0x1302);
  EXPECT_EQ(device.EnterTestMode(), 0x1302);
  EXPECT_EQ(Sent(), (Requests{StopBitOff()}));
}

TEST_F(Kvr445Test, BurnWritesEachValueToRegister4BBeforeItsPulses) {
  EXPECT_EQ(device.WriteFuses(0xFF, 0x00, 0xA5, 0x5A, 2, 1, 1, 40), 0);
  Requests expected;
  const std::uint8_t values[] = {0xFF, 0x00, 0xA5, 0x5A};
  for (std::uint8_t bank = 0; bank < 4; ++bank) {
    // For each bank the value goes to 0x4B, then three select codes go to 0x0A, each followed by a
    // pulse, and finally the plain bank number. For bank 2 the codes are 0x22, 0xA2, 0xE2 and then
    // 0x02.
    Append(expected,
           {Write({0x4B, values[bank]}), Write({0x0A, static_cast<std::uint8_t>(0x20 + bank)}),
            kPulse, Write({0x0A, static_cast<std::uint8_t>(0xA0 + bank)}), kPulse,
            Write({0x0A, static_cast<std::uint8_t>(0xE0 + bank)}), kPulse, Write({0x0A, bank})});
  }
  EXPECT_EQ(Sent(), expected);
}

TEST_F(Kvr445Test, NormalAndMarginReads) {
  // 0x10 is the base for ReadFuseBanks and 0x90 the base for VerifyFuseBanks, so bank 3 of the
  // margin read selects 0x93.
  for (const std::uint8_t code : {std::uint8_t{0x10}, std::uint8_t{0x90}}) {
    ClearSent();
    // The answers are expected in request order, so bank 0 gets 9 and bank 3 gets 6.
    for (std::uint8_t value : {9, 8, 7, 6}) Answer(Read(1), {value}, 1);
    std::array<std::uint8_t, 4> banks{};
    EXPECT_EQ(code == 0x10 ? device.ReadFuseBanks(banks) : device.VerifyFuseBanks(banks), 0);
    EXPECT_EQ(banks, (std::array<std::uint8_t, 4>{9, 8, 7, 6}));
    Requests expected;
    for (std::uint8_t bank = 0; bank < 4; ++bank)
      Append(expected,
             {Write({0x0A, static_cast<std::uint8_t>(code + bank)}), Write({0x0B}), Read(1)});
    EXPECT_EQ(Sent(), expected);
  }
}

// The component reads the version from registers 0x34 and 0x35, the core from 0x01 and 0x00.
TEST_F(Kvr445Test, ComponentAndCoreVersionRegisters) {
  Answer(RegisterRead(0x34), {0x19});
  Answer(RegisterRead(0x35), {0x01});
  std::uint16_t version = 0;
  EXPECT_EQ(device.GetVersion(version), 0);
  // Register 0x34 supplies the high byte, so 0x19 and 0x01 give 0x1901.
  EXPECT_EQ(version, 0x1901);
  EXPECT_EQ(Sent(), (Requests{RegisterRead(0x34), RegisterRead(0x35)}));

  // A core object bound to the same tool records into the same Sent() list, which is why ClearSent
  // follows.
  TKVR445Class core;
  core.SetHIDTool(&tool);
  ClearSent();
  Answer(RegisterRead(0x01), {0x2A});
  Refuse(RegisterRead(0x00), 0x1203);
  version = 0;
  EXPECT_EQ(core.GetVersion(version), 0x1203);
  EXPECT_EQ(version, 0x2A);  // the first byte read stays
  EXPECT_EQ(core.Res(), 0x1203);
  EXPECT_EQ(Sent(), (Requests{RegisterRead(0x01), RegisterRead(0x00)}));
}

TEST_F(Kvr445Test, ExitRestoresTheStopConditionAndIgnoresTheStatusLine) {
  Refuse(Request(0x10, 1, {7}), 0x1001);
  // The refusal of the final status request is swallowed, and exit still returns 0.
  EXPECT_EQ(device.ExitTestMode(), 0);
  EXPECT_EQ(Sent(), (Requests{StopBitRestore(), RegisterRead(0x0F), Request(0x10, 1, {7})}));
}

TEST_F(Kvr445Test, IndirectAccessAndStopCommand) {
  const std::string noStop = Request(0x0F, 6, {0x01, 0x02, 0x60, 0x03, 0x01, 0x02});
  const std::string useStop = Request(0x0F, 6, {0x01, 0x02, 0x60, 0x03, 0x02, 0x02});
  Answer(Read(1), {0x3C}, 1);
  std::uint8_t data = 0;
  EXPECT_EQ(device.IndirectRead(0x81, data), 0);
  EXPECT_EQ(data, 0x3C);
  EXPECT_EQ(device.IndirectWrite(0x81, 0x7E), 0);
  // UseStopCommand's request differs from the earlier configuration only in its fifth byte, 0x02
  // instead of 0x01, and it is followed by a one-byte read.
  EXPECT_EQ(device.UseStopCommand(), 0);
  // The configuration without the stop command goes out once, ahead of the first indirect access.
  // It is not repeated before the write.
  EXPECT_EQ(Sent(), (Requests{noStop, Write({0xFC, 0x81}), Read(1), Write({0xFC, 0x81, 0x7E}),
                              useStop, Read(1)}));

  Refuse(Write({0xFC, 0x82}), 0x0B04);
  EXPECT_EQ(device.IndirectRead(0x82, data), 0x0B04);
  EXPECT_EQ(device.Res(), 0x0B04);
}

// Commands 0xD2, 0xD3 and 0xD4 are framed by the driver itself.
TEST_F(Kvr445Test, DriverFramedToolCommands) {
  EXPECT_EQ(device.CommsControl448(TCommsControl448::ccResume), 0);
  EXPECT_EQ(device.CommsControl448(TCommsControl448::ccStop), 0);
  EXPECT_EQ(device.LTAWrite(3, 0x1234, 5), 0);
  EXPECT_EQ(device.ATIChannel(3, 5), 0);
  // 0x1234 travels high byte first, and resume and stop become 1 and 0.
  EXPECT_EQ(Sent(), (Requests{Request(0xD2, 1, {1}), Request(0xD2, 1, {0}),
                              Request(0xD3, 4, {3, 0x12, 0x34, 5}), Request(0xD4, 2, {3, 5})}));
  Refuse(Request(0xD4, 2, {1, 1}), 0xD401);
  EXPECT_EQ(device.ATIChannel(1, 1), 0xD401);
}

// The components hold I/O line 2 low while the supply comes on; the core just powers up.
TEST_F(Kvr445Test, ComponentPowerUpFramesTheSupplyWithLineTwo) {
  const std::string line2Low = Request(0x11, 2, {2, 1});
  EXPECT_EQ(device.PowerOn(), 0);
  EXPECT_EQ(Sent(), (Requests{line2Low, Request(0x02, 0, {}), Request(0x11, 2, {2, 2})}));
  ClearSent();
  Refuse(line2Low, 0x1101);
  EXPECT_EQ(device.PowerOn(), 0x1101);
  // A refused line-two request stops power-up before the supply request is sent.
  EXPECT_EQ(Sent().size(), 1u);

  TKVR445Class core;
  core.SetHIDTool(&tool);
  ClearSent();
  EXPECT_EQ(core.PowerOn(), 0);
  EXPECT_EQ(core.PowerOff(), 0);
  EXPECT_EQ(Sent(), (Requests{Request(0x02, 0, {}), Request(0x03, 0, {})}));
}

}  // namespace
}  // namespace otpix::drivers::test
