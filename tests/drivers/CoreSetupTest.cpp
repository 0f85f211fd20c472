#include <gtest/gtest.h>

#include "drivers/DeviceInstances.h"
#include "tests/drivers/DriverBench.h"

namespace otpix::drivers::test {
namespace {

const std::string kSetIt418 = Request(0x01, 2, {0x00, 0x03});
const std::string kSetIt420 = Request(0x01, 2, {0x00, 0x02});
const std::string kSetIt445 = Request(0x01, 2, {0x00, 0x04});
const std::string kSetIt500 = Request(0x01, 2, {0x00, 0x05});
const std::string kSupply5V = Request(0x07, 1, {0x02});
const std::string kSupply3V3 = Request(0x07, 1, {0x01});
const std::string kFollowVDDHI = Request(0x06, 1, {0x02});
// 3.3 V is code 2048, 5.0 V code 3103 of the 12-bit voltage code.
const std::string kAdjust3V3 = Request(0x07, 2, {0x80, 0x00});
const std::string kAdjust5V = Request(0x07, 2, {0xC1, 0xF0});

std::string PollingI2C(std::uint8_t address) {
  return Request(0x0F, 6, {0x01, 0x02, address, 0x03, 0x02, 0x02});
}

class SetupTest : public DriverBench {
 protected:
  TDeviceInstances instances{tool, clock};
};

struct InstanceSetup {
  DeviceInstance instance;
  Requests requests;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const InstanceSetup& c, std::ostream* os) {
  *os << "device instance " << static_cast<int>(c.instance);
}

class InstanceSetupTest : public SetupTest, public ::testing::WithParamInterface<InstanceSetup> {};

// The design-time settings of every main-window instance reach the tool in the set-up order.
TEST_P(InstanceSetupTest, SendsTheDesignTimeSettings) {
  EXPECT_EQ(instances.Driver(GetParam().instance).SetupCT(), 0);
  EXPECT_EQ(Sent(), GetParam().requests);
}

const std::string kSpiFast = Request(0x05, 2, {0x03, 0x01});
const std::string kI2CFast = Request(0x05, 2, {0x04, 0x01});

INSTANTIATE_TEST_SUITE_P(
    EveryInstance, InstanceSetupTest,
    ::testing::Values(
        InstanceSetup{DeviceInstance::KSC520Device1,
                      {kSetIt418, kSupply5V, kFollowVDDHI, kSpiFast}},
        InstanceSetup{DeviceInstance::KSC540Device1,
                      {kSetIt418, kSupply5V, kFollowVDDHI, kSpiFast}},
        InstanceSetup{DeviceInstance::KSC420Device1,
                      {kSetIt420, kSupply5V, kFollowVDDHI, Request(0x05, 2, {0x02, 0x02})}},
        InstanceSetup{DeviceInstance::KSC412Device1,
                      {Request(0x01, 2, {0x00, 0x01}), kSupply5V, Request(0x06, 1, {0x01}),
                       Request(0x05, 2, {0x01, 0x02})}},
        InstanceSetup{DeviceInstance::KSC432Device1,
                      {kSetIt445, kSupply5V, kFollowVDDHI, kI2CFast, PollingI2C(0x60)}},
        InstanceSetup{DeviceInstance::KSC440Device1,
                      {kSetIt445, kSupply5V, kFollowVDDHI, kI2CFast, PollingI2C(0x60)}},
        InstanceSetup{DeviceInstance::KSC442Device1,
                      {kSetIt445, kSupply5V, kFollowVDDHI, kI2CFast, PollingI2C(0x40)}},
        InstanceSetup{DeviceInstance::KSC536Device1,
                      {kSetIt445, kSupply3V3, kFollowVDDHI, kI2CFast, PollingI2C(0x44)}},
        InstanceSetup{DeviceInstance::KSC526Device1,
                      {kSetIt445, kSupply3V3, kFollowVDDHI, kI2CFast, PollingI2C(0x44)}},
        InstanceSetup{DeviceInstance::KSC610Device1,
                      {kSetIt445, kSupply3V3, kFollowVDDHI, kI2CFast, PollingI2C(0x64)}},
        InstanceSetup{DeviceInstance::KSC510Device1,
                      {kSetIt445, kSupply3V3, kFollowVDDHI, Request(0x05, 2, {0x04, 0x03}),
                       PollingI2C(0x47)}}));

// The first refused step ends the set-up: its code is returned and kept in FRes, and the
// reported voltage is 0.
TEST_F(SetupTest, StopsAtTheFirstRefusedStep) {
  struct Case {
    std::string refused;
    std::size_t requestsSent;
  };
  for (const Case& c :
       {Case{kSetIt445, 1}, Case{kSupply3V3, 2}, Case{kI2CFast, 4}, Case{PollingI2C(0x44), 5}}) {
    SCOPED_TRACE(c.refused);
    ClearSent();
    Refuse(c.refused, 0x0702);
    double selected = 9.9;
    EXPECT_EQ(instances.KSC536Device1.SetupCT(selected), 0x0702);
    EXPECT_EQ(instances.KSC536Device1.Res(), 0x0702);
    EXPECT_EQ(Sent().size(), c.requestsSent);
    if (c.requestsSent <= 2) {
      EXPECT_EQ(selected, 0.0);
    }
  }
}

// Cores KVR412 to KVR445 report the voltage the tool chose (0 on the fixed supply); the KVR500
// family reports the configured adjustable voltage whether it was used or not.
TEST_F(SetupTest, ReportsTheSupplyVoltagePerCore) {
  double selected = -1;
  EXPECT_EQ(instances.KSC520Device1.SetupCT(selected), 0);
  EXPECT_EQ(selected, 0.0);

  instances.KSC520Device1.SetAdjustableDUTVoltage(3.3);
  instances.KSC520Device1.SetDUTVoltage(TKSCDUTVoltage::vAdjustable);
  ClearSent();
  EXPECT_EQ(instances.KSC520Device1.SetupCT(selected), 0);
  EXPECT_DOUBLE_EQ(selected, 3.3);
  EXPECT_EQ(Sent()[1], kAdjust3V3);

  EXPECT_EQ(instances.KSC536Device1.SetupCT(selected), 0);
  EXPECT_DOUBLE_EQ(selected, 3.3);

  instances.KSC536Device1.SetAdjustableDUTVoltage(5.0);
  instances.KSC536Device1.SetDUTVoltage(TKSCDUTVoltage::vAdjustable);
  ClearSent();
  EXPECT_EQ(instances.KSC536Device1.SetupCT(selected), 0);
  EXPECT_DOUBLE_EQ(selected, 5.0);
  EXPECT_EQ(Sent()[1], kAdjust5V);
}

// The single-wire choice of a KSC432-family component announces it420 with comms type ct420 at
// every set-up through the component; the core's own set-up afterwards announces it445 again.
TEST_F(SetupTest, SingleWireChoiceAnnouncesIt420OnceThroughTheComponent) {
  auto& device = instances.KSC432Device1;
  device.SetCommsType(TKSC432CommsType::c432_1_Wire);
  const std::string ct420Fast = Request(0x05, 2, {0x02, 0x01});
  for (int run = 0; run < 2; ++run) {
    ClearSent();
    EXPECT_EQ(device.SetupCT(), 0);
    EXPECT_EQ(Sent(), (Requests{kSetIt420, kSupply5V, kFollowVDDHI, ct420Fast}));
  }
  ClearSent();
  EXPECT_EQ(device.TKVR445Class::SetupCT(), 0);
  EXPECT_EQ(Sent(), (Requests{kSetIt445, kSupply5V, kFollowVDDHI, ct420Fast}));
}

// The single-wire choice of the KSC5xx/6xx components keeps the IC type.
TEST_F(SetupTest, SingleWireChoiceOfTheKvr500FamilyKeepsTheICType) {
  instances.KSC526Device1.SetCommsType(TKSC526CommsType::c526_1wire);
  instances.KSC526Device1.SetICType(TKSC526ICType::i526_it500);
  EXPECT_EQ(instances.KSC526Device1.SetupCT(), 0);
  EXPECT_EQ(Sent(),
            (Requests{kSetIt500, kSupply3V3, kFollowVDDHI, Request(0x05, 2, {0x02, 0x01})}));
}

TEST_F(SetupTest, SP2ChannelFlagAnnouncesIt420Once) {
  TKVR500Class core;
  core.SetHIDTool(&tool);
  core.SetSP2Channel(true);
  EXPECT_EQ(core.SetupCT(), 0);
  EXPECT_EQ(core.SetupCT(), 0);
  EXPECT_EQ(CountSent(kSetIt420), 1u);
  EXPECT_EQ(CountSent(kSetIt445), 1u);
}

// Only KVR500 configures the single-wire bus, with its twelve constructor defaults.
TEST_F(SetupTest, Kvr500ConfiguresTheSingleWireBus) {
  TKVR500Class core;
  core.SetHIDTool(&tool);
  core.Fields().FCommsType = toollink::TCommsType::ct1WIRE_Bus;
  EXPECT_EQ(core.SetupCT(), 0);
  EXPECT_EQ(
      Sent(),
      (Requests{kSetIt445, kSupply3V3, kFollowVDDHI, Request(0x05, 2, {0x08, 0x01}),
                Request(0x1F, 12, {11, 2, 0x43, 36, 10, 2, 2, 0x01, 0xF4, 10, 0x40, 0x50, 2})}));
  TKVR502Class other;
  other.SetHIDTool(&tool);
  other.Fields().FCommsType = toollink::TCommsType::ct1WIRE_Bus;
  ClearSent();
  EXPECT_EQ(other.SetupCT(), 0);
  EXPECT_EQ(Sent().size(), 4u);
}

// A core without a tool answers "USB Hardware not found" instead of touching a missing tool.
TEST(UnboundCore, AnswersHardwareNotFound) {
  TKVR418Class core;
  std::uint16_t version = 7;
  EXPECT_EQ(core.SetupCT(), 2);
  EXPECT_EQ(core.GetVersion(version), 2);
  EXPECT_EQ(version, 0);
}

}  // namespace
}  // namespace otpix::drivers::test
