/*
 * Constructs the KVR500-family device components from their supply and I2C settings. KSC536,
 * KSC526 and KSC510 poll by address with no ready line, while KSC610 uses an active-low ready line
 * with no polling and passes its clock on to the core.
 */
#include "drivers/Kvr50xDevices.h"

namespace otpix::drivers {

namespace {
const TKscSettings kSupply3V3Fast{TKSCDUTVoltage::v3_3V, 3.3, TVoltageFollow::vfVDDHI,
                                  TCommsSpeed::csFast};

TKscI2CSettings PollingI2C(std::uint8_t address) {
  return {TI2CType::noRDY,
          TPullUpResistors::prConnected,
          TReadyPin::rpPin10,
          TI2CStopCommand::scUseStop,
          TI2CPolling::ipPollingByAddress,
          address};
}
}  // namespace

// KSC536 alone runs at slow comms speed and passes its 32 streaming bytes explicitly, because it
// does not derive from TKvr50xDevice.
TKSC536Device::TKSC536Device()
    : TWithICTypeChoice(
          TKscSettings{TKSCDUTVoltage::v3_3V, 3.3, TVoltageFollow::vfVDDHI, TCommsSpeed::csSlow},
          PollingI2C(0x44), std::uint8_t{32}) {}

TKSC526Device::TKSC526Device() : TKvr50xDevice(kSupply3V3Fast, PollingI2C(0x44)) {}

TKSC610Device::TKSC610Device(base::Clock& clock)
    : TKvr50xDevice(kSupply3V3Fast,
                    TKscI2CSettings{TI2CType::RDY_ActiveLow, TPullUpResistors::prConnected,
                                    TReadyPin::rpPin10, TI2CStopCommand::scUseStop,
                                    TI2CPolling::ipNoPolling, 0x64},
                    clock) {}

TKSC510Device::TKSC510Device() : TKvr50xDevice(kSupply3V3Fast, PollingI2C(0x47)) {}

}  // namespace otpix::drivers
