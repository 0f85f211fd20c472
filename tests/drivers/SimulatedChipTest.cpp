#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/drivers/SimulatedBench.h"

namespace otpix::drivers::test {
namespace {

using Banks = std::vector<std::uint8_t>;

struct InstanceCase {
  DeviceInstance instance;
  const char* chip;
  std::optional<std::uint16_t> version;  // none: the family has no version word
  std::optional<std::uint8_t> entryTime;
  bool ramEntry;
  Banks burn;
  TBurnValues burnValues;
};

std::ostream& operator<<(std::ostream& out, const InstanceCase& c) {
  return out << c.chip;
}

class InstanceOnSimulatorTest : public ::testing::TestWithParam<InstanceCase> {
 protected:
  std::uint16_t Connect() {
    const InstanceCase& c = GetParam();
    if (c.ramEntry) return bench.EnterRamTestMode();
    TDeviceDriver& driver = bench.instances.Driver(c.instance);
    if (const auto result = driver.SetupCT(); result != 0) return result;
    return driver.EnterTestMode(c.entryTime);
  }

  void SetUp() override { ASSERT_TRUE(bench.Ready()) << bench.Error(); }

  SimulatedBench bench{std::string("UT540:") + GetParam().chip};
};

// Set-up, entry, version, normal and margin read of a blank chip, burn, power cycle,
// re-entry, and both reads giving the burned value.
TEST_P(InstanceOnSimulatorTest, BurnsABlankChipAndReadsTheValueBack) {
  const InstanceCase& c = GetParam();
  TDeviceDriver& driver = bench.instances.Driver(c.instance);
  ASSERT_EQ(Connect(), 0);
  if (c.version) {
    std::uint16_t version = 0;
    EXPECT_EQ(driver.GetVersion(version), 0);
    EXPECT_EQ(version, *c.version);
  }
  Banks normal(c.burn.size(), 0xEE);
  Banks margin(c.burn.size(), 0xEE);
  const Banks blank(c.burn.size(), 0);
  EXPECT_EQ(driver.ReadFuses(normal), 0);
  EXPECT_EQ(driver.VerifyFuses(margin), 0);
  EXPECT_EQ(normal, blank);
  EXPECT_EQ(margin, blank);

  EXPECT_EQ(driver.WriteFuses(c.burn, c.burnValues, false), 0);
  EXPECT_EQ(bench.tool.PowerOffDUT(), 0);
  ASSERT_EQ(Connect(), 0);
  EXPECT_EQ(driver.ReadFuses(normal), 0);
  EXPECT_EQ(driver.VerifyFuses(margin), 0);
  EXPECT_EQ(normal, c.burn);
  EXPECT_EQ(margin, c.burn);
}

const TBurnValues k418Burn{2, 2, 1, 40};
const TBurnValues k4xxBurn{2, 1, 1, 40};
const TBurnValues k50xBurn{13, 3, 2, 55};

INSTANTIATE_TEST_SUITE_P(
    EveryInstance, InstanceOnSimulatorTest,
    ::testing::Values(
        InstanceCase{DeviceInstance::KSC520Device1,
                     "KSC520",
                     0x0E05,
                     {},
                     false,
                     {0x12, 0x80, 0x00, 0x7F},
                     k418Burn},
        InstanceCase{DeviceInstance::KSC540Device1,
                     "KSC540",
                     0x0F03,
                     {},
                     false,
                     {0x01, 0x02, 0x03, 0x04},
                     k418Burn},
        InstanceCase{DeviceInstance::KSC420Device1,
                     "KSC420R",
                     0x0105,
                     {},
                     false,
                     {0xA5, 0x00, 0x5A, 0x01},
                     k4xxBurn},
        InstanceCase{
            DeviceInstance::KSC412Device1, "KSC412", {}, {}, false, {0x34, 0x12}, {2, 1, 2, 50}},
        InstanceCase{DeviceInstance::KSC432Device1,
                     "KSC432",
                     0x1903,
                     {},
                     false,
                     {0xFF, 0x00, 0xA5, 0x5A},
                     k4xxBurn},
        InstanceCase{DeviceInstance::KSC440Device1,
                     "KSC440",
                     0x1B01,
                     {},
                     false,
                     {0x10, 0x20, 0x30, 0x40},
                     k4xxBurn},
        InstanceCase{DeviceInstance::KSC442Device1,
                     "KSC442",
                     0x1C01,
                     {},
                     false,
                     {0x01, 0x00, 0x00, 0x80},
                     k4xxBurn},
        InstanceCase{DeviceInstance::KSC536Device1,
                     "KSC536",
                     0x1F07,
                     {},
                     false,
                     {0x01, 0x02, 0x04, 0x08, 0x10, 0x20},
                     k50xBurn},
        InstanceCase{DeviceInstance::KSC526Device1,
                     "KSC526",
                     0x2E00,
                     std::uint8_t{2},
                     false,
                     {0xFF, 0x00, 0x11, 0x00, 0x22, 0x03},
                     k50xBurn},
        InstanceCase{DeviceInstance::KSC610Device1,
                     "KSC620",
                     0x3501,
                     {},
                     true,
                     {0x00, 0x00, 0x03, 0x00, 0x00, 0x40},
                     {13, 3, 2, 48}},
        InstanceCase{DeviceInstance::KSC510Device1,
                     "KSC510",
                     0x3D01,
                     {},
                     false,
                     {0x07, 0x00, 0x06, 0x00, 0x01, 0x00},
                     k50xBurn}));

// A chip that answers 0x5A after entry is not in test mode. The KVR420 entry leaves FRes alone.
TEST(FaultOnSimulator, WrongHandshakeGivesCode4) {
  struct Case {
    DeviceInstance instance;
    const char* chip;
    std::uint16_t res;
  };
  for (const Case& c : {Case{DeviceInstance::KSC520Device1, "KSC520", 4},
                        Case{DeviceInstance::KSC420Device1, "KSC420R", 0},
                        Case{DeviceInstance::KSC432Device1, "KSC432", 4},
                        Case{DeviceInstance::KSC536Device1, "KSC536", 4}}) {
    SimulatedBench bench(std::string("UT540:") + c.chip + ",fault=handshake");
    TDeviceDriver& driver = bench.instances.Driver(c.instance);
    EXPECT_EQ(driver.SetupCT(), 0) << c.chip;
    EXPECT_EQ(driver.EnterTestMode(std::nullopt), 4) << c.chip;
    EXPECT_EQ(bench.instances.Core(c.instance).Res(), c.res) << c.chip;
  }
}

// A KSC520 whose answer to the step after the second pulse of bank 2 is wrong: banks 0 and 1
// are burned, bank 2 is not, and the burn ends with 6.
TEST(FaultOnSimulator, WrongBurnEchoGivesCode6) {
  SimulatedBench bench("UT540:KSC520",
                       [](std::span<const std::uint8_t> request, std::span<std::uint8_t> reply) {
                         if (request[2] == 0x0B && request[3] == 1 && request[4] == 0xE2)
                           reply[4] ^= 0xFF;
                       });
  auto& device = bench.instances.KSC520Device1;
  ASSERT_EQ(device.SetupCT(), 0);
  ASSERT_EQ(device.EnterTestMode(), 0);
  EXPECT_EQ(device.WriteFuses(0x11, 0x22, 0x33, 0x44, 2, 2, 1, 40), 6);
  EXPECT_EQ(bench.tool.PowerOffDUT(), 0);
  ASSERT_EQ(device.SetupCT(), 0);
  ASSERT_EQ(device.EnterTestMode(), 0);
  std::array<std::uint8_t, 4> banks{};
  EXPECT_EQ(device.ReadFuseBanks(banks), 0);
  EXPECT_EQ(banks, (std::array<std::uint8_t, 4>{0x11, 0x22, 0x00, 0x00}));
}

// Normal and margin read of a KVR412 chip that disagree end the checked read with 7.
TEST(FaultOnSimulator, ReadVerifyMismatchGivesCode7) {
  for (const char* fault : {"flaky", "weak:never"}) {
    SimulatedBench bench(std::string("UT540:KSC412,fault=") + fault);
    auto& device = bench.instances.KSC412Device1;
    ASSERT_EQ(device.SetupCT(), 0);
    ASSERT_EQ(device.EnterTestMode(), 0);
    ASSERT_EQ(device.WriteFuses(0x34, 0x12, 2, 1, 2, 50), 0);
    std::uint8_t bank0 = 0;
    std::uint8_t bank1 = 0;
    EXPECT_EQ(device.ReadAndVerifyFuses(bank0, bank1), 7) << fault;
  }
}

}  // namespace
}  // namespace otpix::drivers::test
