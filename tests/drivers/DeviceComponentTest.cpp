/*
 * Checks the KSC component layer over the driver cores. It covers setters that clamp or parse
 * values into the core's Fields(), how family enum choices map onto toollink comms and IC types,
 * and the design-time values of TDeviceInstances. It also covers the uniform TDeviceDriver view,
 * the streaming byte count of each family, and which component receives the tool's streaming
 * events. ComponentTest builds the whole instance set on the DriverBench tool and clock, so set-up
 * tests read the requests the bench recorded.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "drivers/DeviceInstanceDesigns.h"
#include "drivers/DeviceInstances.h"
#include "drivers/I2CAddressText.h"
#include "tests/drivers/DriverBench.h"

namespace otpix::drivers::test {
namespace {

class ComponentTest : public DriverBench {
 protected:
  TDeviceInstances instances{tool, clock};
};

// Above 5.5 V the value is stored as 5.5 V; there is no lower bound; not-a-number is refused.
TEST(AdjustableVoltage, ClampsAtFiveAndAHalfVolts) {
  struct Case {
    double set;
    double stored;
  };
  // A refused NaN leaves the value a new device starts with, which this case expects to be 5.0.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (const Case& c : {Case{6.0, 5.5}, Case{5.5, 5.5}, Case{0.5, 0.5}, Case{nan, 5.0}}) {
    TKSC520Device device;
    device.SetAdjustableDUTVoltage(c.set);
    EXPECT_EQ(device.AdjustableDUTVoltage(), c.stored) << c.set;
    EXPECT_EQ(device.Fields().FAdjustableVoltage, c.stored) << c.set;
  }
}

TEST(I2CAddressProperty, ParsesHexadecimalText) {
  struct Case {
    const char* text;
    std::uint8_t address;
    const char* readBack;
  };
  // "90" is above 0x7F and is stored as 0x7F, as is the long "100000000". Text that is not plain
  // hex, including "", "XZ" and a "0x" prefix, gives 0. Every case reads back as two upper-case
  // digits.
  const Case cases[] = {{"90", 0x7F, "7F"},   {"4a", 0x4A, "4A"}, {"XZ", 0x00, "00"},
                        {"", 0x00, "00"},     {"7", 0x07, "07"},  {"100000000", 0x7F, "7F"},
                        {"0x44", 0x00, "00"}, {"7F", 0x7F, "7F"}};
  for (const Case& c : cases) {
    TKSC536Device device;
    device.SetI2CAddress(c.text);
    EXPECT_EQ(device.GetI2CAddress(), c.readBack) << c.text;
    EXPECT_EQ(device.Fields().FI2C.I2CAddress, c.address) << c.text;
  }
}

// The supply choice decides the set-up's supply command: an adjustable value changed earlier
// is used once the choice is adjustable, and the fixed supply again after switching back.
TEST_F(ComponentTest, SupplyChoiceFollowsTheDUTVoltageProperty) {
  auto& device = instances.KSC420Device1;
  device.SetAdjustableDUTVoltage(3.3);
  EXPECT_EQ(device.SetupCT(), 0);
  // The first set-up still uses the fixed supply: changing the adjustable value alone does not
  // change the supply choice.
  EXPECT_EQ(Sent()[1], Request(0x07, 1, {0x02}));
  device.SetDUTVoltage(TKSCDUTVoltage::vAdjustable);
  ClearSent();
  EXPECT_EQ(device.SetupCT(), 0);
  // Once the choice is adjustable, the earlier 3.3 V value is sent as a two-byte supply command.
  EXPECT_EQ(Sent()[1], Request(0x07, 2, {0x80, 0x00}));
  device.SetDUTVoltage(TKSCDUTVoltage::v5V);
  ClearSent();
  EXPECT_EQ(device.SetupCT(), 0);
  EXPECT_EQ(Sent()[1], Request(0x07, 1, {0x02}));
}

// A component copies its settings into the core again before every set-up.
TEST_F(ComponentTest, SetupRestoresSettingsChangedOnTheCore) {
  auto& device = instances.KSC442Device1;
  // Both changes go straight to the core's fields, behind the component. The set-up must still
  // send the component's fast speed and address 0x40, not csSlow and 0x11.
  device.Fields().FI2C.I2CAddress = 0x11;
  device.Fields().FCommsSpeed = toollink::TCommsSpeed::csSlow;
  EXPECT_EQ(device.SetupCT(), 0);
  EXPECT_EQ(Sent()[3], Request(0x05, 2, {0x04, 0x01}));
  EXPECT_EQ(Sent()[4], Request(0x0F, 6, {0x01, 0x02, 0x40, 0x03, 0x02, 0x02}));
}

// Single wire must map to ct420 and I2C to ctI2C. Setting both in turn shows each result comes
// from the setter, not from the design-time value.
template <class Device, class Choice>
void ExpectCommsMapping(Device& device, Choice i2c, Choice singleWire) {
  device.SetCommsType(singleWire);
  EXPECT_EQ(device.Fields().FCommsType, toollink::TCommsType::ct420);
  device.SetCommsType(i2c);
  EXPECT_EQ(device.Fields().FCommsType, toollink::TCommsType::ctI2C);
}

// Same check for the IC type: it500 and it445 choices must reach the core as toollink it500 and
// it445.
template <class Device, class Choice>
void ExpectICTypeMapping(Device& device, Choice it445, Choice it500) {
  device.SetICType(it500);
  EXPECT_EQ(device.CoreICType(), toollink::TICType::it500);
  device.SetICType(it445);
  EXPECT_EQ(device.CoreICType(), toollink::TICType::it445);
}

TEST_F(ComponentTest, FamilyChoicesMapToTheCore) {
  ExpectCommsMapping(instances.KSC432Device1, TKSC432CommsType::c432_I2C,
                     TKSC432CommsType::c432_1_Wire);
  ExpectCommsMapping(instances.KSC440Device1, TKSC440CommsType::c440_I2C,
                     TKSC440CommsType::c440_1_Wire);
  ExpectCommsMapping(instances.KSC442Device1, TKSC442CommsType::c442_I2C,
                     TKSC442CommsType::c442_1_Wire);
  ExpectCommsMapping(instances.KSC526Device1, TKSC526CommsType::c526_I2C,
                     TKSC526CommsType::c526_1wire);
  ExpectCommsMapping(instances.KSC610Device1, TKSC610CommsType::c610_I2C,
                     TKSC610CommsType::c610_1wire);
  ExpectCommsMapping(instances.KSC510Device1, TKSC510CommsType::c510_I2C,
                     TKSC510CommsType::c510_1wire);
  ExpectICTypeMapping(instances.KSC536Device1, TKSC536ICType::i536_it445,
                      TKSC536ICType::i536_it500);
  ExpectICTypeMapping(instances.KSC526Device1, TKSC526ICType::i526_it445,
                      TKSC526ICType::i526_it500);
  ExpectICTypeMapping(instances.KSC610Device1, TKSC610ICType::i610_it445,
                      TKSC610ICType::i610_it500);
  ExpectICTypeMapping(instances.KSC510Device1, TKSC510ICType::i510_it445,
                      TKSC510ICType::i510_it500);
}

// The instances keep the design-time values, including those that differ from the components'
// constructor defaults.
TEST_F(ComponentTest, InstancesCarryTheirDesignTimeSettings) {
  // Each pair compares a freshly built component's default with the instance's value. They differ,
  // so the instances cannot be relying on constructor defaults.
  EXPECT_EQ(TKSC420Device().CommsSpeed(), toollink::TCommsSpeed::csFast);
  EXPECT_EQ(instances.KSC420Device1.CommsSpeed(), toollink::TCommsSpeed::csMedium);
  EXPECT_EQ(TKSC412Device().DUTVoltage(), TKSCDUTVoltage::v3_3V);
  EXPECT_EQ(instances.KSC412Device1.DUTVoltage(), TKSCDUTVoltage::v5V);
  EXPECT_EQ(TKSC536Device().CommsSpeed(), toollink::TCommsSpeed::csSlow);
  EXPECT_EQ(instances.KSC536Device1.CommsSpeed(), toollink::TCommsSpeed::csFast);
  EXPECT_EQ(TKSC610Device(clock).I2CType(), toollink::TI2CType::RDY_ActiveLow);
  EXPECT_EQ(instances.KSC610Device1.I2CType(), toollink::TI2CType::noRDY);
  EXPECT_EQ(instances.KSC610Device1.I2CPolling(), toollink::TI2CPolling::ipPollingByAddress);
  EXPECT_EQ(instances.KSC510Device1.CommsSpeed(), toollink::TCommsSpeed::csSlow);
  EXPECT_STREQ(TKSC526Device::Version(), "2.1.2.265");

  // Entry i must describe the instance whose enum value is i, so the list can be indexed by
  // DeviceInstance.
  const auto designs = DeviceInstanceDesigns();
  ASSERT_EQ(designs.size(), kDeviceInstanceCount);
  for (std::size_t i = 0; i < designs.size(); ++i)
    EXPECT_EQ(static_cast<std::size_t>(designs[i].Instance), i);
}

TEST_F(ComponentTest, UniformDriverView) {
  struct Case {
    DeviceInstance instance;
    std::size_t banks;
    const char* address;
  };
  // Expected fuse bank count and I2C address text per instance. Instances without an I2C address
  // give an empty text.
  const Case cases[] = {
      {DeviceInstance::KSC520Device1, 4, ""},   {DeviceInstance::KSC540Device1, 4, ""},
      {DeviceInstance::KSC420Device1, 4, ""},   {DeviceInstance::KSC412Device1, 2, ""},
      {DeviceInstance::KSC432Device1, 4, "60"}, {DeviceInstance::KSC440Device1, 4, "60"},
      {DeviceInstance::KSC442Device1, 4, "40"}, {DeviceInstance::KSC536Device1, 6, "44"},
      {DeviceInstance::KSC526Device1, 6, "44"}, {DeviceInstance::KSC610Device1, 6, "64"},
      {DeviceInstance::KSC510Device1, 6, "47"}};
  for (const Case& c : cases) {
    TDeviceDriver& driver = instances.Driver(c.instance);
    EXPECT_EQ(driver.FuseBankCount(), c.banks);
    EXPECT_EQ(instances.Core(c.instance).FuseBankCount(), c.banks);
    EXPECT_EQ(driver.GetI2CAddress(), c.address);
  }
  // KSC412 has no version word: success without a request, the version left as it was.
  std::uint16_t version = 0x1234;
  EXPECT_EQ(instances.Driver(DeviceInstance::KSC412Device1).GetVersion(version), 0);
  EXPECT_EQ(version, 0x1234);
  EXPECT_TRUE(Sent().empty());

  // Setters on the driver view must reach the component: SetICTypeIt500(true) selects i536_it500,
  // and the address text is stored as given.
  instances.Driver(DeviceInstance::KSC536Device1).SetICTypeIt500(true);
  EXPECT_EQ(instances.KSC536Device1.ICType(), TKSC536ICType::i536_it500);
  instances.Driver(DeviceInstance::KSC536Device1).SetI2CAddress("45");
  EXPECT_EQ(instances.KSC536Device1.GetI2CAddress(), "45");
}

// The argument-less StartStreaming streams the family's byte count of zeros.
TEST_F(ComponentTest, StreamingByteCountPerFamily) {
  struct Case {
    TKvrStreamingCore& core;
    std::function<toollink::ToolResult()> start;
    std::uint8_t bytes;
  };
  // StartStreaming is called on the concrete component and StopStreaming through the
  // TKvrStreamingCore reference. Each case's stream is therefore stopped before the next case
  // starts its own.
  const Case cases[] = {
      {instances.KSC520Device1, [&] { return instances.KSC520Device1.StartStreaming(); }, 18},
      {instances.KSC540Device1, [&] { return instances.KSC540Device1.StartStreaming(); }, 13},
      {instances.KSC420Device1, [&] { return instances.KSC420Device1.StartStreaming(); }, 8},
      {instances.KSC432Device1, [&] { return instances.KSC432Device1.StartStreaming(); }, 8},
      {instances.KSC536Device1, [&] { return instances.KSC536Device1.StartStreaming(); }, 32},
      {instances.KSC610Device1, [&] { return instances.KSC610Device1.StartStreaming(); }, 32}};
  for (const Case& c : cases) {
    ClearSent();
    EXPECT_EQ(c.start(), 0);
    const Requests sent = Sent();
    ASSERT_EQ(sent.size(), 2u);  // the version query, then the stream request
    EXPECT_EQ(sent[1], Request(0x0C, c.bytes, {}));
    EXPECT_EQ(c.core.StopStreaming(), 0);
  }
}

// The component bound last receives the tool's streaming events; one that is gone receives
// nothing and breaks nothing.
TEST_F(ComponentTest, StreamingEventsReachTheComponentBoundLast) {
  int lastBound = 0;
  int other = 0;
  // KSC510Device1 is expected to be bound after KSC520Device1, so only its handler sees the error
  // code.
  instances.KSC510Device1.OnStreamingError = [&](std::uint16_t code) { lastBound = code; };
  instances.KSC520Device1.OnStreamingError = [&](std::uint16_t code) { other = code; };
  tool.OnStreamingError(0x0E01);
  EXPECT_EQ(lastBound, 0x0E01);
  EXPECT_EQ(other, 0);

  std::uint8_t missed = 0;
  {
    // The temporary binds itself last and takes over the events. After it is destroyed at the end
    // of the block, the next data-missed and streaming events must not reach it, so missed stays
    // 3.
    TKSC540Device temporary;
    temporary.OnStreamingDataMissed = [&](std::uint8_t id) { missed = id; };
    temporary.SetHIDTool(&tool);
    tool.OnStreamingDataMissed(3);
  }
  EXPECT_EQ(missed, 3);
  tool.OnStreamingDataMissed(4);
  tool.OnStreaming(0, 0, {});
  EXPECT_EQ(missed, 3);
}

}  // namespace
}  // namespace otpix::drivers::test
