/*
 * Checks the KVR50x component drivers and the TKVR500Class core against the recording bench,
 * request by request, for entry, burn, read, version, exit and first-command sequences. The
 * fixture binds all four components to one tool and scripts the handshake answer 0xA5, so each
 * entry passes unless a test refuses a request. The KSC610 is built on the bench clock so the
 * dry-run test can measure the pauses it waits.
 */
#include <gtest/gtest.h>

#include <array>

#include "drivers/Kvr50xDevices.h"
#include "tests/drivers/DriverBench.h"

namespace otpix::drivers::test {
namespace {

// Pulses for burn times 55 and 48. As with TBurnValues{13, 3, 2, 55}, the last value moves to
// second place in Pulse.
const std::string kPulse55 = Pulse(13, 55, 3, 2);
const std::string kPulse48 = Pulse(13, 48, 3, 2);
const std::string kPulseEntry = EnterTM({0x00, 0x02, 0, 0, 0, 0, 0, 0});
const std::string kCommandEntry = Request(0x04, 2, {0x36, 0x80});
const TBurnValues kBurn55{13, 3, 2, 55};
// One bit per bank, so each bank's value is distinct and a bank written to the wrong place shows
// up.
const std::array<std::uint8_t, 6> kBanks{0x01, 0x02, 0x04, 0x08, 0x10, 0x20};

// ConfigI2C with the KSC536 instance's settings and the given handshake type code.
std::string ConfigI2C44(std::uint8_t i2cTypeCode) {
  // In these tests only the first byte varies. It is 0x03 before the I2C entry command or first
  // command, and 0x01 after the entry command.
  return Request(0x0F, 6, {i2cTypeCode, 0x02, 0x44, 0x03, 0x02, 0x02});
}

// Burn preparation and bank selection of the KVR500 family, pulses excluded.
Requests BurnFrame(std::uint8_t prepare0E, std::uint8_t prepare0F, std::uint8_t bank) {
  Requests requests;
  // Preparation (0x0E, 0x0F, then 0xE1) comes before bank 0 only. Every bank then gets its value
  // in 0x2B and select code 0x68 + bank, so bank 2 writes 0x04 and then 0x6A.
  if (bank == 0) requests = {Write({0x0E, prepare0E}), Write({0x0F, prepare0F}), Write({0xE1})};
  Append(requests,
         {Write({0x2B, kBanks[bank]}), Write({0x0A, static_cast<std::uint8_t>(0x68 + bank)})});
  return requests;
}

class Kvr50xTest : public DriverBench {
 protected:
  Kvr50xTest() {
    for (TKvrCore* core : std::initializer_list<TKvrCore*>{&ksc536, &ksc526, &ksc610, &ksc510})
      core->SetHIDTool(&tool);
    // Scripted once for all tests so that each entry's handshake read gets the expected byte.
    Answer(RegisterRead(0x0F), {0xA5});
  }
  TKSC536Device ksc536;
  TKSC526Device ksc526;
  TKSC610Device ksc610{clock};
  TKSC510Device ksc510;
};

TEST_F(Kvr50xTest, It445SiliconEntersByPulses) {
  EXPECT_EQ(ksc536.EnterTestMode(), 0);
  EXPECT_EQ(Sent(), (Requests{StopBitOff(), kPulseEntry, RegisterRead(0x0F)}));
}

// it500 silicon enters through the I2C command and never gets the pulse form.
TEST_F(Kvr50xTest, It500SiliconEntersByTheI2CCommand) {
  ksc536.SetICType(TKSC536ICType::i536_it500);
  EXPECT_EQ(ksc536.EnterTestMode(), 0);
  // The order is handshake type 0x03, the entry command, type 0x01, and only then the stop bit and
  // the handshake read.
  EXPECT_EQ(Sent(), (Requests{ConfigI2C44(0x03), kCommandEntry, ConfigI2C44(0x01), StopBitOff(),
                              RegisterRead(0x0F)}));
}

TEST_F(Kvr50xTest, EntryOfAnotherICTypeSendsNothing) {
  TKVR500Class core;
  core.SetHIDTool(&tool);
  core.SetCoreICType(toollink::TICType::it418);
  // With the it418 core type, both overloads return 0 and send nothing.
  EXPECT_EQ(core.EnterTestMode(), 0);
  EXPECT_EQ(core.EnterTestMode(std::uint8_t{9}), 0);
  EXPECT_TRUE(Sent().empty());
}

// The components' timed entry pulses it445 silicon and leaves it500 silicon alone; without an
// argument KSC526 and KSC610 use 43.
TEST_F(Kvr50xTest, ComponentTimedEntry) {
  EXPECT_EQ(ksc526.EnterTestMode(std::uint8_t{2}), 0);
  EXPECT_EQ(ksc610.EnterTestMode(), 0);
  EXPECT_EQ(ksc510.EnterTestMode(std::uint8_t{7}), 0);
  // The argument becomes the entry request's second byte. 2 reproduces kPulseEntry, 7 gives 0x07,
  // and the KSC610 with no argument gives 43.
  EXPECT_EQ(Sent(),
            (Requests{StopBitOff(), kPulseEntry, RegisterRead(0x0F), StopBitOff(),
                      EnterTM({0x00, 43, 0, 0, 0, 0, 0, 0}), RegisterRead(0x0F), StopBitOff(),
                      EnterTM({0x00, 7, 0, 0, 0, 0, 0, 0}), RegisterRead(0x0F)}));
  ClearSent();
  ksc526.SetICType(TKSC526ICType::i526_it500);
  EXPECT_EQ(ksc526.EnterTestMode(std::uint8_t{2}), 0);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(Kvr50xTest, Kvr500TimedEntryUsesTheWaitTime) {
  TKVR500Class core;
  core.SetHIDTool(&tool);
  EXPECT_EQ(core.EnterTestMode(std::uint8_t{0x31}), 0);
  // Index 1, because the stop-bit request comes first.
  EXPECT_EQ(Sent()[1], EnterTM({0x00, 0x31, 0, 0, 0, 0, 0, 0}));
}

// KVR500 burns six pulses per bank (36 in all), KVR502 and KVR504 three (18).
TEST_F(Kvr50xTest, BurnPreparesThenPulsesEveryBank) {
  struct Case {
    TKvr50xCore& core;
    std::uint8_t prepare0E;
    std::uint8_t prepare0F;
    int pulsesPerBank;
    std::uint8_t burnTime;
  };
  // KSC536 prepares with 0x05/0x0F and pulses six times per bank. KSC510 and KSC610 prepare with
  // 0x07/0xFF and pulse three times, the KSC610 at burn time 48.
  for (const Case& c : {Case{ksc536, 0x05, 0x0F, 6, 55}, Case{ksc510, 0x07, 0xFF, 3, 55},
                        Case{ksc610, 0x07, 0xFF, 3, 48}}) {
    ClearSent();
    EXPECT_EQ(c.core.WriteFuseBanks(kBanks, {13, 3, 2, c.burnTime}), 0);
    Requests expected;
    for (std::uint8_t bank = 0; bank < 6; ++bank) {
      Append(expected, BurnFrame(c.prepare0E, c.prepare0F, bank));
      expected.insert(expected.end(), c.pulsesPerBank, Pulse(13, c.burnTime, 3, 2));
    }
    EXPECT_EQ(Sent(), expected);
  }
}

TEST_F(Kvr50xTest, BurnStopsAtTheFirstRefusal) {
  // 0x6A selects bank 2, so only banks 0 and 1 got their six pulses, 12 in all.
  Refuse(Write({0x0A, 0x6A}), 0x0B01);
  EXPECT_EQ(ksc536.WriteFuseBanks(kBanks, kBurn55), 0x0B01);
  EXPECT_EQ(CountSent(kPulse55), 12u);
  // Four banks where six are needed are refused with InvalidParameterCode.
  EXPECT_EQ(ksc536.WriteFuseBanks(std::span(kBanks).first(4), kBurn55),
            toollink::InvalidParameterCode);
}

// With ReadBeforeBurn every pulse follows a one-byte read whose failure does not matter.
TEST_F(Kvr50xTest, ReadBeforeBurnIgnoresFailingReads) {
  Refuse(Read(1), 0x0A02, 0);
  EXPECT_EQ(ksc536.WriteFuses(1, 2, 4, 8, 16, 32, 13, 3, 2, 55, true), 0);
  EXPECT_EQ(CountSent(Read(1)), 36u);
  EXPECT_EQ(CountSent(kPulse55), 36u);
  const Requests sent = Sent();
  // Bank 0's frame takes indices 0 to 4, so the first read is at 5 and its pulse at 6.
  EXPECT_EQ(sent[5], Read(1));
  EXPECT_EQ(sent[6], kPulse55);
}

TEST_F(Kvr50xTest, Kvr500BurnVariants) {
  // The fast variant pulses three times per bank, 18 in all.
  EXPECT_EQ(ksc536.WriteFusesFast(1, 2, 4, 8, 16, 32, 13, 3, 2, 55), 0);
  EXPECT_EQ(CountSent(kPulse55), 18u);

  ClearSent();
  EXPECT_EQ(ksc536.WriteFuses_TEMP(1, 2, 4, 8, 16, 32, 13, 3, 2, 55), 0);
  // Before every pulse, the TEMP variant writes 0x0E twice and 0x06 once, each 0x0E write followed
  // by 0xE1.
  const Requests beforePulse{Write({0x0E, 0x06, 0x03}), Write({0xE1}), Write({0x06, 0x03}),
                             Write({0x0E, 0x06, 0x07}), Write({0xE1}), kPulse55};
  Requests expected = BurnFrame(0x05, 0x0F, 0);
  for (int pulse = 0; pulse < 6; ++pulse) Append(expected, beforePulse);
  const Requests sent = Sent();
  ASSERT_GE(sent.size(), expected.size());
  // Only bank 0's part is compared here; the total pulse count below covers the rest.
  EXPECT_EQ(Requests(sent.begin(), sent.begin() + static_cast<long>(expected.size())), expected);
  EXPECT_EQ(CountSent(kPulse55), 36u);
}

// The KVR504 dry run waits the pause where the pulses would be and sends none.
TEST_F(Kvr50xTest, Kvr504DryRunWaitsInsteadOfPulsing) {
  const auto before = clock.Elapsed();
  EXPECT_EQ(ksc610.WriteFuses_TEMP(1, 2, 4, 8, 16, 32, 13, 3, 2, 48, 25), 0);
  EXPECT_EQ(CountSent(kPulse48), 0u);
  // No pulses are sent, only bank 0's three preparation writes plus each bank's 0x2B and 0x0A
  // writes: 3 + 6 × 2 = 15.
  EXPECT_EQ(Sent().size(), 3u + 6 * 2);
  // Each of the 18 skipped pulses waits 25 on the clock, so at least 450 must pass.
  EXPECT_GE((clock.Elapsed() - before).count(), 18 * 25);
}

TEST_F(Kvr50xTest, ReadsSixBanks) {
  for (std::uint8_t value : kBanks) Answer(Read(1), {value}, 1);
  std::array<std::uint8_t, 6> banks{};
  EXPECT_EQ(ksc526.ReadFuses(banks[0], banks[1], banks[2], banks[3], banks[4], banks[5]), 0);
  EXPECT_EQ(banks, kBanks);
  // Each bank takes three requests, so bank 5's select is at index 15. It is 0x10 + 5 = 0x15 for
  // the normal read and 0x95 for the margin read.
  EXPECT_EQ(Sent()[15], Write({0x0A, 0x15}));
  ClearSent();
  EXPECT_EQ(ksc526.VerifyFuseBanks(banks), 0);
  EXPECT_EQ(Sent()[15], Write({0x0A, 0x95}));
}

// The components read their version from registers 0x34 and 0x35, not 0x01 and 0x00.
TEST_F(Kvr50xTest, ComponentVersionRegisters) {
  Answer(RegisterRead(0x34), {0x1F});
  Answer(RegisterRead(0x35), {0x09});
  for (TKvrStreamingCore* core :
       std::initializer_list<TKvrStreamingCore*>{&ksc536, &ksc526, &ksc610, &ksc510}) {
    ClearSent();
    std::uint16_t version = 0;
    EXPECT_EQ(core->GetVersion(version), 0);
    EXPECT_EQ(version, 0x1F09);
    EXPECT_EQ(Sent(), (Requests{RegisterRead(0x34), RegisterRead(0x35)}));
  }
}

TEST_F(Kvr50xTest, ExitPerSiliconKind) {
  EXPECT_EQ(ksc536.ExitTestMode(), 0);
  EXPECT_EQ(Sent(), (Requests{StopBitRestore(), RegisterRead(0x0F), Request(0x10, 1, {7})}));
  ClearSent();
  ksc536.SetICType(TKSC536ICType::i536_it500);
  EXPECT_EQ(ksc536.ExitTestMode(), 0);
  // it500 exit writes 0x00 to register 0x75, sets handshake type 0x03, sends 0x1A and leaves the
  // tool in event mode.
  EXPECT_EQ(Sent(), (Requests{StopBitRestore(), Write({0x75, 0x00}), ConfigI2C44(0x03),
                              Request(0x1A, 1, {1})}));
  EXPECT_TRUE(tool.EventModeEnabled());
}

TEST_F(Kvr50xTest, FirstCommandOnlyForIt500Silicon) {
  // On it445 silicon the first command does nothing and returns 0.
  EXPECT_EQ(ksc536.FirstCommsWrite(0x12, 0x34), 0);
  EXPECT_TRUE(Sent().empty());
  ksc536.SetICType(TKSC536ICType::i536_it500);
  Refuse(Request(0x04, 2, {0x12, 0x34}), 0x0402);
  EXPECT_EQ(ksc536.FirstCommsWrite(0x12, 0x34), 0x0402);
  EXPECT_EQ(ksc536.Res(), 0x0402);
  EXPECT_EQ(Sent(), (Requests{ConfigI2C44(0x03), Request(0x04, 2, {0x12, 0x34})}));
}

// The stop condition comes back after the indirect write even when the write was refused.
TEST_F(Kvr50xTest, IndirectReadRestoresTheStopCondition) {
  Answer(Read(1), {0x66}, 1);
  std::uint8_t data = 0;
  EXPECT_EQ(ksc536.IndirectRead(0x40, data), 0);
  EXPECT_EQ(data, 0x66);
  // The byte is read only after the stop condition is restored.
  EXPECT_EQ(Sent(), (Requests{StopBitOff(), Write({0xFC, 0x40}), StopBitRestore(), Read(1)}));

  ClearSent();
  Refuse(Write({0xFC, 0x41}), 0x0B03);
  EXPECT_EQ(ksc536.IndirectRead(0x41, data), 0x0B03);
  EXPECT_EQ(ksc536.Res(), 0x0B03);
  // After the refusal the restore still goes out, but no read follows.
  EXPECT_EQ(Sent(), (Requests{StopBitOff(), Write({0xFC, 0x41}), StopBitRestore()}));
}

}  // namespace
}  // namespace otpix::drivers::test
