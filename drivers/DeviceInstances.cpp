/*
 * Builds the main window's eleven device components, gives each its design-time settings and the
 * shared tool, and puts each behind a TInstanceDriver so the workflows reach every family through
 * TDeviceDriver. The adapter and ApplyDesign use requires-expressions, checked at compile time per
 * component type. These call an optional ability only where the type has it; otherwise they fall
 * back to a plainer call or do nothing. FCores and FDrivers point at the member components, which
 * is why the object cannot be copied.
 */
#include "drivers/DeviceInstances.h"

#include "drivers/DeviceInstanceDesigns.h"

namespace otpix::drivers {

namespace {

// The workflows' view of one component; optional abilities are used where the family has them.
template <class Device>
class TInstanceDriver final : public TDeviceDriver {
 public:
  explicit TInstanceDriver(Device& device) : FDevice(device) {}

  ToolResult SetupCT() override { return FDevice.SetupCT(); }

  // A given time uses the timed entry only where the type has one; otherwise the argument-less
  // entry runs and the time is ignored.
  ToolResult EnterTestMode(std::optional<std::uint8_t> time) override {
    if constexpr (requires(std::uint8_t t) { FDevice.EnterTestMode(t); }) {
      if (time) return FDevice.EnterTestMode(*time);
    }
    return FDevice.EnterTestMode();
  }

  ToolResult GetVersion(std::uint16_t& version) override {
    // Without GetVersion the result is ResultOK and version is left as the caller set it.
    if constexpr (requires { FDevice.GetVersion(version); }) return FDevice.GetVersion(version);
    return toollink::ResultOK;
  }

  ToolResult ReadFuses(std::span<std::uint8_t> banks) override {
    return FDevice.ReadFuseBanks(banks);
  }

  ToolResult VerifyFuses(std::span<std::uint8_t> banks) override {
    return FDevice.VerifyFuseBanks(banks);
  }

  ToolResult WriteFuses(std::span<const std::uint8_t> banks, const TBurnValues& burn,
                        bool readBeforeBurn) override {
    // Without the three-argument burn, readBeforeBurn is dropped.
    if constexpr (requires { FDevice.WriteFuseBanks(banks, burn, readBeforeBurn); })
      return FDevice.WriteFuseBanks(banks, burn, readBeforeBurn);
    return FDevice.WriteFuseBanks(banks, burn);
  }

  ToolResult PowerOff() override { return FDevice.PowerOff(); }

  std::size_t FuseBankCount() const override { return FDevice.FuseBankCount(); }

  void SetI2CAddress(std::string_view address) override {
    if constexpr (requires { FDevice.SetI2CAddress(address); }) FDevice.SetI2CAddress(address);
  }

  std::string GetI2CAddress() const override {
    if constexpr (requires { FDevice.GetI2CAddress(); }) return FDevice.GetI2CAddress();
    return {};
  }

  void SetICTypeIt500(bool it500) override {
    // Types without kIt500Choice ignore the call.
    if constexpr (requires { Device::kIt500Choice; })
      FDevice.SetICType(it500 ? Device::kIt500Choice : Device::kIt445Choice);
  }

 private:
  Device& FDevice;
};

// Applies an instance's design-time settings through the component's property setters.
template <class Device>
void ApplyDesign(Device& device, const TInstanceDesign& design) {
  device.SetAdjustableDUTVoltage(design.AdjustableDUTVoltage);
  device.SetDUTVoltage(design.DUTVoltage);
  device.SetLSVoltage(design.LSVoltage);
  device.SetCommsSpeed(design.CommsSpeed);
  if constexpr (requires { Device::kI2CChoice; })
    device.SetCommsType(design.I2CComms ? Device::kI2CChoice : Device::kSingleWireChoice);
  if constexpr (requires { Device::kIt500Choice; })
    device.SetICType(design.It500 ? Device::kIt500Choice : Device::kIt445Choice);
  // I2C settings apply only when the type has SetI2CAddress and the design row has an I2C part;
  // the address is set last.
  if constexpr (requires { device.SetI2CAddress(std::string_view{}); }) {
    if (design.I2C) {
      device.SetI2CType(design.I2C->I2CType);
      device.SetI2CPullUpResistors(design.I2C->I2CPullUpResistors);
      device.SetI2CReadyPin(design.I2C->I2CReadyPin);
      device.SetI2CStopCommand(design.I2C->I2CStopCommand);
      device.SetI2CPolling(design.I2C->I2CPolling);
      device.SetI2CAddress(design.I2C->I2CAddress);
    }
  }
}

}  // namespace

// Only KSC610Device1 takes the clock; the other members are default-constructed.
TDeviceInstances::TDeviceInstances(TKelvraHidTool& tool, base::Clock& clock)
    : KSC610Device1(clock) {
  const auto configure = [&](auto& device, DeviceInstance instance) {
    const auto index = static_cast<std::size_t>(instance);
    // The design row is chosen by position, so DeviceInstanceDesigns must stay in DeviceInstance
    // order.
    ApplyDesign(device, DeviceInstanceDesigns()[index]);
    device.SetHIDTool(&tool);
    // Storing the address as TKvrCore* compiles only for components derived from it.
    FCores[index] = &device;
    // The adapter type is deduced from the member's own type, so each adapter sees the family's
    // full set of abilities.
    FDrivers[index] =
        std::make_unique<TInstanceDriver<std::remove_reference_t<decltype(device)>>>(device);
  };
  configure(KSC520Device1, DeviceInstance::KSC520Device1);
  configure(KSC540Device1, DeviceInstance::KSC540Device1);
  configure(KSC420Device1, DeviceInstance::KSC420Device1);
  configure(KSC412Device1, DeviceInstance::KSC412Device1);
  configure(KSC432Device1, DeviceInstance::KSC432Device1);
  configure(KSC440Device1, DeviceInstance::KSC440Device1);
  configure(KSC442Device1, DeviceInstance::KSC442Device1);
  configure(KSC536Device1, DeviceInstance::KSC536Device1);
  configure(KSC526Device1, DeviceInstance::KSC526Device1);
  configure(KSC610Device1, DeviceInstance::KSC610Device1);
  configure(KSC510Device1, DeviceInstance::KSC510Device1);
}

// FDrivers is declared after the components, so the adapters that refer to them are destroyed
// first.
TDeviceInstances::~TDeviceInstances() = default;

}  // namespace otpix::drivers
