/*
 * Drives a TKSC520Device, and once a bare TKVR418Class, through DriverBench and checks the exact
 * requests of test-mode entry, version read, fuse reads, fuse burn, register read and exit.
 * Registers are reached by CommsWrite frames. Each reply is the bench's echo of the previous write
 * unless a rule answers it, which is how the tests feed in handshake bytes, register contents and
 * wrong echoes.
 */
#include <gtest/gtest.h>

#include <array>

#include "drivers/Kvr418Devices.h"
#include "tests/drivers/DriverBench.h"

namespace otpix::drivers::test {
namespace {

const std::string kEntry = EnterTM({0x01, 0x0B, 0x01, 0x81, 0xFF, 9, 0, 4});
// The burn values of the program workflow: BurnVoltage 2, BurnPin 2, VDDState 1, BurnTime 40.
const TBurnValues kBurn{2, 2, 1, 40};
const std::string kPulse = Pulse(2, 40, 2, 1);

std::string WriteReg(std::uint8_t address, std::uint8_t data) {
  return Write({0x40, address, data});
}
// The trailing 0x00 clocks the register value back as the third reply byte.
std::string ReadReg(std::uint8_t address) {
  return Write({0x30, address, 0x00});
}

// The requests of a normal (margin = false) or margin read of banks first..last.
Requests BankReads(int first, int last, bool margin) {
  // For each bank: select it, strobe with 0x10 plus the bank (or 0x80 then 0x90 plus the bank for
  // margin), select it again, then read register 0x6D. A normal read of bank 2 writes 02, 12, 02
  // before the read.
  Requests requests;
  for (int bank = first; bank <= last; ++bank) {
    const auto i = static_cast<std::uint8_t>(bank);
    requests.push_back(WriteReg(0x6C, i));
    if (margin) {
      requests.push_back(WriteReg(0x6C, 0x80 + i));
      requests.push_back(WriteReg(0x6C, 0x90 + i));
    } else {
      requests.push_back(WriteReg(0x6C, 0x10 + i));
    }
    requests.push_back(WriteReg(0x6C, i));
    requests.push_back(ReadReg(0x6D));
  }
  return requests;
}

// The burn of one bank: load, then three pulses, each followed by the next step command.
Requests BankBurn(std::uint8_t bank, std::uint8_t value) {
  // For bank b: load with 0x60+b and the value, then step 0x20+b, 0xA0+b and 0xE0+b, each followed
  // by a pulse, and end with b alone.
  return {Write({static_cast<std::uint8_t>(0x60 + bank), value}),
          Write({static_cast<std::uint8_t>(0x20 + bank)}),
          kPulse,
          Write({static_cast<std::uint8_t>(0xA0 + bank)}),
          kPulse,
          Write({static_cast<std::uint8_t>(0xE0 + bank)}),
          kPulse,
          Write({bank})};
}

class Kvr418Test : public DriverBench {
 protected:
  Kvr418Test() { device520.SetHIDTool(&tool); }
  TKSC520Device device520;
};

TEST_F(Kvr418Test, EntryChecksTheHandshake) {
  struct Case {
    std::uint8_t answer;
    std::uint16_t result;
  };
  // 0xA5 is the accepted handshake byte. Any other byte returns 4, and on this core the code is
  // also kept in Res().
  for (const Case& c : {Case{0xA5, 0}, Case{0x5A, 4}}) {
    ClearSent();
    Answer(Read(1), {c.answer}, 1);
    EXPECT_EQ(device520.EnterTestMode(), c.result);
    EXPECT_EQ(device520.Res(), c.result);
    EXPECT_EQ(Sent(), (Requests{kEntry, Read(1)}));
  }
}

TEST_F(Kvr418Test, EntryReturnsARefusedPulseCommand) {
  // With the pulse command refused, no handshake read follows.
  Refuse(kEntry, 0x0401);
  EXPECT_EQ(device520.EnterTestMode(), 0x0401);
  EXPECT_EQ(device520.Res(), 0x0401);
  EXPECT_EQ(Sent().size(), 1u);
}

// The second version exchange sends back what the first received; its answer is the version
// byte, or with bit 7 set the signal to read registers 0x3B and 0x3C.
TEST_F(Kvr418Test, VersionIsOneByteOrTwoRegisters) {
  // This rule has no limit, so every F0 exchange answers 0x77, which the driver must send back in
  // the second write.
  Answer(Write({0xF0}), {0x77});
  Answer(Write({0x77}), {0x21}, 1);
  std::uint16_t version = 0xFFFF;
  EXPECT_EQ(device520.GetVersion(version), 0);
  EXPECT_EQ(version, 0x0021);
  EXPECT_EQ(Sent(), (Requests{Write({0xF0}), Write({0x77})}));

  ClearSent();
  Answer(Write({0x77}), {0x81}, 1);
  // The third reply bytes give the high byte 0x12 from 0x3B and the low byte 0x34 from 0x3C,
  // making 0x1234.
  Answer(ReadReg(0x3B), {0, 0, 0x12});
  Answer(ReadReg(0x3C), {0, 0, 0x34}, 1);
  EXPECT_EQ(device520.GetVersion(version), 0);
  EXPECT_EQ(version, 0x1234);
  EXPECT_EQ(Sent(), (Requests{Write({0xF0}), Write({0x77}), ReadReg(0x3B), ReadReg(0x3C)}));

  Answer(Write({0x77}), {0x81}, 1);
  // The version was 0x1234. When 0x3C is refused after 0x3B succeeds, it is reset to 0 instead of
  // keeping half a read.
  Refuse(ReadReg(0x3C), 0x0B03);
  EXPECT_EQ(device520.GetVersion(version), 0x0B03);
  EXPECT_EQ(version, 0);
}

TEST_F(Kvr418Test, NormalAndMarginReadsStepTheFuseControlRegister) {
  for (const bool margin : {false, true}) {
    ClearSent();
    // One answer per bank, used up in order by the four 0x6D reads.
    for (std::uint8_t value : {0x11, 0x22, 0x33, 0x44}) Answer(ReadReg(0x6D), {0, 0, value}, 1);
    std::array<std::uint8_t, 4> banks{};
    const auto result = margin ? device520.VerifyFuses(banks[0], banks[1], banks[2], banks[3])
                               : device520.ReadFuses(banks[0], banks[1], banks[2], banks[3]);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(banks, (std::array<std::uint8_t, 4>{0x11, 0x22, 0x33, 0x44}));
    EXPECT_EQ(Sent(), BankReads(0, 3, margin));
  }
}

TEST_F(Kvr418Test, ReadStoppedAtBankOneLeavesTheLaterBanks) {
  Answer(ReadReg(0x6D), {0, 0, 0x5C}, 1);
  // Bank 0 completes with 0x5C. Bank 1's strobe write is refused, so banks 1 to 3 keep 0xEE.
  Refuse(WriteReg(0x6C, 0x11), 0x0B02);
  std::array<std::uint8_t, 4> banks{0xEE, 0xEE, 0xEE, 0xEE};
  EXPECT_EQ(device520.ReadFuses(banks[0], banks[1], banks[2], banks[3]), 0x0B02);
  EXPECT_EQ(banks, (std::array<std::uint8_t, 4>{0x5C, 0xEE, 0xEE, 0xEE}));
}

// Each bank gets three pulses whatever its value; every step command must clock back the one
// before it.
TEST_F(Kvr418Test, BurnChecksEveryEcho) {
  // With no rules, every step echo is the bench's copy of the previous write, so all checks pass.
  // Values 0x00 and 0xFF still get three pulses per bank.
  EXPECT_EQ(device520.WriteFuses(0x12, 0x00, 0xFF, 0x80, 2, 2, 1, 40), 0);
  Requests expected = BankBurn(0, 0x12);
  Append(expected, BankBurn(1, 0x00));
  Append(expected, BankBurn(2, 0xFF));
  Append(expected, BankBurn(3, 0x80));
  EXPECT_EQ(Sent(), expected);
}

TEST_F(Kvr418Test, WrongEchoAfterTheSecondPulseOfBankTwoStopsTheBurn) {
  // The E2 write should clock back A2; the 0x00 answer breaks that. The burn stops after bank 2's
  // sixth request with result 6, after 3 + 3 + 2 pulses.
  Answer(Write({0xE2}), {0x00});
  const std::uint8_t banks[] = {1, 2, 3, 4};
  EXPECT_EQ(device520.WriteFuseBanks(banks, kBurn), 6);
  Requests expected = BankBurn(0, 1);
  Append(expected, BankBurn(1, 2));
  const Requests bank2 = BankBurn(2, 3);
  expected.insert(expected.end(), bank2.begin(), bank2.begin() + 6);
  EXPECT_EQ(Sent(), expected);
  EXPECT_EQ(CountSent(kPulse), 8u);
}

TEST_F(Kvr418Test, RegisterReadTakesTheThirdClockedBackByte) {
  // The first two reply bytes are ignored; only the third is the register value.
  Answer(ReadReg(0x21), {0x01, 0x02, 0x9A});
  std::uint8_t data = 0;
  EXPECT_EQ(device520.ReadReg(0x21, data), 0);
  EXPECT_EQ(data, 0x9A);
  Refuse(ReadReg(0x22), 0x0B01);
  EXPECT_EQ(device520.ReadReg(0x22, data), 0x0B01);
  // A refused read zeroes the output byte.
  EXPECT_EQ(data, 0);
}

// The core exits with its exit command alone; the components clear bit 1 of register 0x10 first.
TEST_F(Kvr418Test, ComponentExitClearsTheTestModeBitFirst) {
  // Register 0x10 holds 0x07. With bit 1 cleared, the component writes 0x05 before the exit
  // command 0x70.
  Answer(ReadReg(0x10), {0, 0, 0x07});
  EXPECT_EQ(device520.ExitTestMode(), 0);
  EXPECT_EQ(Sent(), (Requests{ReadReg(0x10), WriteReg(0x10, 0x05), Write({0x70})}));

  TKVR418Class core;
  core.SetHIDTool(&tool);
  ClearSent();
  EXPECT_EQ(core.ExitTestMode(), 0);
  EXPECT_EQ(Sent(), (Requests{Write({0x70})}));
}

}  // namespace
}  // namespace otpix::drivers::test
