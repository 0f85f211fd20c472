/*
 * Checks the KSC420 and KSC412 components through DriverBench. On KSC420, a register read is a
 * CommsWrite of 0x30 and the address, followed by a one-byte CommsRead. The KSC420 tests cover
 * entry handshakes, version, normal and margin reads, burn and exit. On KSC412, the two fuse banks
 * are read and burned as a pair, and ReadAndVerifyFuses compares a normal read with a margin read.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "drivers/Kvr4xxDevices.h"
#include "tests/drivers/DriverBench.h"

namespace otpix::drivers::test {
namespace {

std::string WriteReg(std::uint8_t address, std::uint8_t data) {
  return Write({0x40, address, data});
}
// A KVR420 register read: the read command, then a one-byte read.
Requests ReadReg(std::uint8_t address) {
  return {Write({0x30, address}), Read(1)};
}

class Kvr420Test : public DriverBench {
 protected:
  Kvr420Test() { device.SetHIDTool(&tool); }
  TKSC420Device device;
};

// One way of entering test mode, named for SCOPED_TRACE, with the two startup bytes it must put
// first in the pulse command.
struct Entry420 {
  const char* name;
  std::function<toollink::ToolResult(TKVR420Class&)> enter;
  std::uint8_t startupMSB;
  std::uint8_t startupLSB;
};

// The three entries differ only in the startup pulse time; each checks the handshake and
// leaves FRes alone.
TEST_F(Kvr420Test, EntriesDifferOnlyInTheStartupPulseTime) {
  // EnterTestMode(0x0123) splits its argument into 0x01 and 0x23. The plain and Ostra entries use
  // the fixed values 0x0015 and 0x0020.
  const Entry420 entries[] = {
      {"EnterTestMode", [](TKVR420Class& c) { return c.EnterTestMode(); }, 0x00, 0x15},
      {"OstraEnterTestMode", [](TKVR420Class& c) { return c.OstraEnterTestMode(); }, 0x00, 0x20},
      {"EnterTestMode(0x0123)", [](TKVR420Class& c) { return c.EnterTestMode(0x0123); }, 0x01,
       0x23},
  };
  for (const Entry420& entry : entries) {
    for (const std::uint8_t answer : {std::uint8_t{0xA5}, std::uint8_t{0x00}}) {
      SCOPED_TRACE(entry.name);
      ClearSent();
      Answer(Read(1), {answer}, 1);
      // A wrong handshake byte returns 4 but, unlike the KVR418 entry, leaves Res() at 0.
      EXPECT_EQ(entry.enter(device), answer == 0xA5 ? 0 : 4);
      EXPECT_EQ(device.Res(), 0);
      EXPECT_EQ(Sent(),
                (Requests{EnterTM({entry.startupMSB, entry.startupLSB, 0x02, 0x1C, 0, 16, 0, 0}),
                          Write({0xF0}), Read(1)}));
    }
  }
}

TEST_F(Kvr420Test, RegisterReadFailures) {
  std::uint8_t data = 0x55;
  // A failing read zeroes data, while a failing read command before it leaves data untouched.
  Refuse(Read(1), 0x0A02);
  EXPECT_EQ(device.ReadReg(0x07, data), 0x0A02);
  EXPECT_EQ(data, 0);

  data = 0x55;
  Refuse(Write({0x30, 0x07}), 0x0B02);
  EXPECT_EQ(device.ReadReg(0x07, data), 0x0B02);
  EXPECT_EQ(data, 0x55);
}

TEST_F(Kvr420Test, VersionReadsRegisters14And15) {
  // Register 0x14 gives the high byte and 0x15 the low byte: 0x2E and 0x05 make 0x2E05.
  Answer(Read(1), {0x2E}, 1);
  Answer(Read(1), {0x05}, 1);
  std::uint16_t version = 0;
  EXPECT_EQ(device.GetVersion(version), 0);
  EXPECT_EQ(version, 0x2E05);
  Requests expected = ReadReg(0x14);
  Append(expected, ReadReg(0x15));
  EXPECT_EQ(Sent(), expected);

  Refuse(Read(1), 0x0A01);
  EXPECT_EQ(device.GetVersion(version), 0x0A01);
  EXPECT_EQ(version, 0);
}

TEST_F(Kvr420Test, NormalAndMarginReads) {
  struct Case {
    bool margin;
    std::uint8_t first;
    std::uint8_t second;
  };
  // Each bank writes register 0x0A twice before reading 0x0B: 0x10 then 0x00 plus the bank for a
  // normal read, or 0x90 then 0x80 for a margin read.
  for (const Case& c : {Case{false, 0x10, 0x00}, Case{true, 0x90, 0x80}}) {
    ClearSent();
    for (std::uint8_t value : {1, 2, 3, 4}) Answer(Read(1), {value}, 1);
    std::array<std::uint8_t, 4> banks{};
    EXPECT_EQ(c.margin ? device.VerifyFuseBanks(banks) : device.ReadFuseBanks(banks), 0);
    EXPECT_EQ(banks, (std::array<std::uint8_t, 4>{1, 2, 3, 4}));
    Requests expected;
    for (std::uint8_t bank = 0; bank < 4; ++bank) {
      expected.push_back(WriteReg(0x0A, c.first + bank));
      expected.push_back(WriteReg(0x0A, c.second + bank));
      Append(expected, ReadReg(0x0B));
    }
    EXPECT_EQ(Sent(), expected);
  }
}

// Blank banks still get their three pulses; no echo is compared.
TEST_F(Kvr420Test, BurnOfZeroStillPulsesEveryBankThreeTimes) {
  Answer(Write({0xA0}), {0x99});  // a wrong echo does not matter on this core
  EXPECT_EQ(device.WriteFuses(0, 0, 0, 0, 2, 1, 1, 40), 0);
  // WriteFuses takes 2, 1, 1, 40, and the pulse request orders them as voltage 2, time 40, pin 1
  // and VDD state 1.
  const std::string pulse = Pulse(2, 40, 1, 1);
  Requests expected;
  // Each bank first writes 0x04 to register 0x0F and reads it back. It then loads the value
  // together with step 0x20+b, pulses after that and after 0xA0+b and 0xE0+b, and ends with b
  // alone.
  for (std::uint8_t bank = 0; bank < 4; ++bank) {
    expected.push_back(WriteReg(0x0F, 0x04));
    Append(expected, ReadReg(0x0F));
    Append(expected, {Write({0x60, 0x00, static_cast<std::uint8_t>(0x20 + bank)}), pulse,
                      Write({static_cast<std::uint8_t>(0xA0 + bank)}), pulse,
                      Write({static_cast<std::uint8_t>(0xE0 + bank)}), pulse, Write({bank})});
  }
  EXPECT_EQ(Sent(), expected);
}

TEST_F(Kvr420Test, ExitSendsTheExitCommand) {
  EXPECT_EQ(device.ExitTestMode(), 0);
  EXPECT_EQ(Sent(), (Requests{Write({0x0B, 0xB0, 0x00})}));
}

class Kvr412Test : public DriverBench {
 protected:
  Kvr412Test() { device.SetHIDTool(&tool); }
  TKSC412Device device;
};

// No handshake: the entry is the pulse command alone.
TEST_F(Kvr412Test, EntryIsThePulseCommandAlone) {
  EXPECT_EQ(device.EnterTestMode(), 0);
  EXPECT_EQ(Sent(), (Requests{EnterTM({0x00, 0x30, 0x03, 0x02, 0xFF, 9, 0, 0})}));
}

TEST_F(Kvr412Test, ReadsDeliverBankZeroFirst) {
  // Two answers serve both the read and the verify; bank 0 is the first reply byte.
  Answer(Read(2), {0x34, 0x12}, 2);
  std::uint8_t bank0 = 0;
  std::uint8_t bank1 = 0;
  EXPECT_EQ(device.ReadFuses(bank0, bank1), 0);
  EXPECT_EQ(device.VerifyFuses(bank0, bank1), 0);
  EXPECT_EQ((std::array{bank0, bank1}), (std::array<std::uint8_t, 2>{0x34, 0x12}));
  // A normal read sends 0x14 and a margin read sends 0x16, each followed by a two-byte read.
  EXPECT_EQ(Sent(), (Requests{Write({0x14}), Read(2), Write({0x16}), Read(2)}));

  // A refused read leaves both banks unchanged.
  Refuse(Read(2), 0x0A01);
  bank0 = bank1 = 0xEE;
  EXPECT_EQ(device.ReadFuses(bank0, bank1), 0x0A01);
  EXPECT_EQ((std::array{bank0, bank1}), (std::array<std::uint8_t, 2>{0xEE, 0xEE}));
}

// The fuse value 0x1234 is bank 0 = 0x34 and bank 1 = 0x12; the burn commands carry bank 1
// first, and both banks are burned together with two pulses.
TEST_F(Kvr412Test, BurnCarriesBankOneFirst) {
  // The arguments 2, 1, 2, 50 reach the pulse as Pulse(2, 50, 1, 2). Each burn command carries
  // bank 1 and then bank 0.
  EXPECT_EQ(device.WriteFuses(0x34, 0x12, 2, 1, 2, 50), 0);
  const std::string pulse = Pulse(2, 50, 1, 2);
  EXPECT_EQ(Sent(), (Requests{Write({0x02, 0x12, 0x34}), Write({0x04, 0x12, 0x34}), pulse,
                              Write({0x06, 0x12, 0x34}), pulse, Write({0x01})}));
}

TEST_F(Kvr412Test, ReadAndVerifyComparesBothReads) {
  struct Case {
    std::vector<std::uint8_t> margin;
    std::uint16_t result;
    bool endCommandSent;
  };
  // A margin read that differs from the normal read returns 7 and skips the end command 0x01. In
  // both cases the banks receive the margin read.
  for (const Case& c : {Case{{0x34, 0x10}, 7, false}, Case{{0x34, 0x12}, 0, true}}) {
    ClearSent();
    // Scripts the first write's reply as empty, not the bench's echo of the previous case's last
    // write.
    Answer(Write({0x14}), {}, 1);
    Answer(Read(2), {0x34, 0x12}, 1);
    Answer(Read(2), c.margin, 1);
    std::uint8_t bank0 = 0;
    std::uint8_t bank1 = 0;
    EXPECT_EQ(device.ReadAndVerifyFuses(bank0, bank1), c.result);
    EXPECT_EQ(bank0, c.margin[0]);
    EXPECT_EQ(bank1, c.margin[1]);
    EXPECT_EQ(CountSent(Write({0x01})), c.endCommandSent ? 1u : 0u);
  }
}

}  // namespace
}  // namespace otpix::drivers::test
