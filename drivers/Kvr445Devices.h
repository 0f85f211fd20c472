#pragma once

#include <cstdint>

#include "drivers/KVR445Class.h"
#include "drivers/KscChoices.h"
#include "drivers/KscDevice.h"

namespace otpix::drivers {

// A device component on core KVR445. The single-wire choice makes every set-up through the
// component announce it420 (the core's one-shot flag) with comms type ct420.
template <class Choice, Choice I2CChoice>
class TKvr445Device : public TWithCommsChoice<TKscI2CDevice<TKVR445Class>, Choice, I2CChoice> {
 protected:
  explicit TKvr445Device(std::uint8_t i2cAddress);

  void ApplySettings() override {
    TWithCommsChoice<TKscI2CDevice<TKVR445Class>, Choice, I2CChoice>::ApplySettings();
    if (this->UsesSingleWire()) this->Set1WireStr(true);
  }
};

// The settings shared by the three KVR445 components apart from the address.
const TKscSettings& Kvr445DeviceSettings();
TKscI2CSettings Kvr445DeviceI2C(std::uint8_t i2cAddress);

template <class Choice, Choice I2CChoice>
TKvr445Device<Choice, I2CChoice>::TKvr445Device(std::uint8_t i2cAddress)
    : TWithCommsChoice<TKscI2CDevice<TKVR445Class>, Choice, I2CChoice>(
          Kvr445DeviceSettings(), Kvr445DeviceI2C(i2cAddress), std::uint8_t{8}) {}

// KSC432 and KSC430, address 0x60.
class TKSC432Device : public TKvr445Device<TKSC432CommsType, TKSC432CommsType::c432_I2C> {
 public:
  TKSC432Device() : TKvr445Device(0x60) {}
};

// KSC440, address 0x60.
class TKSC440Device : public TKvr445Device<TKSC440CommsType, TKSC440CommsType::c440_I2C> {
 public:
  TKSC440Device() : TKvr445Device(0x60) {}
};

// KSC442, address 0x40.
class TKSC442Device : public TKvr445Device<TKSC442CommsType, TKSC442CommsType::c442_I2C> {
 public:
  TKSC442Device() : TKvr445Device(0x40) {}
};

}  // namespace otpix::drivers
