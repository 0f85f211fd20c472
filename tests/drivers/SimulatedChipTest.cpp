#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/drivers/SimulatedBench.h"

namespace otpix::drivers::test {
namespace {

using Banks = std::vector<std::uint8_t>;

class InstanceOnSimulatorTest : public ::testing::TestWithParam<TSimulatedInstance> {
 protected:
  void SetUp() override { ASSERT_TRUE(bench.Ready()) << bench.Error(); }

  toollink::ToolResult Connect() {
    if (const auto result = bench.SetupCT(GetParam()); result != 0) return result;
    return bench.EnterTestMode(GetParam());
  }

  SimulatedBench bench{std::string("UT540:") + GetParam().chip};
};

// Set-up, entry, version, normal and margin read of a blank chip, burn, power cycle,
// re-entry, and both reads giving the burned value.
TEST_P(InstanceOnSimulatorTest, BurnsABlankChipAndReadsTheValueBack) {
  const TSimulatedInstance& c = GetParam();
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

INSTANTIATE_TEST_SUITE_P(EveryInstance, InstanceOnSimulatorTest,
                         ::testing::ValuesIn(SimulatedInstances()),
                         [](const auto& info) { return std::string(info.param.chip); });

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
