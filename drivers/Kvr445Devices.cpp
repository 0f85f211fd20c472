/*
 * Supplies the construction values for the KVR445 device components: one static settings object
 * shared by reference, and I2C settings built fresh for each given address.
 */
#include "drivers/Kvr445Devices.h"

namespace otpix::drivers {

const TKscSettings& Kvr445DeviceSettings() {
  static const TKscSettings settings{TKSCDUTVoltage::v5V, 5.0, TVoltageFollow::vfVDDHI,
                                     TCommsSpeed::csFast};
  return settings;
}

TKscI2CSettings Kvr445DeviceI2C(std::uint8_t i2cAddress) {
  return {TI2CType::noRDY,
          TPullUpResistors::prConnected,
          TReadyPin::rpPin10,
          TI2CStopCommand::scUseStop,
          TI2CPolling::ipPollingByAddress,
          i2cAddress};
}

}  // namespace otpix::drivers
