#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "drivers/DeviceInstances.h"

namespace otpix::drivers {

// The I2C design-time settings of an instance.
struct TInstanceI2CDesign {
  TI2CType I2CType;
  TPullUpResistors I2CPullUpResistors;
  TReadyPin I2CReadyPin;
  TI2CStopCommand I2CStopCommand;
  TI2CPolling I2CPolling;
  std::string_view I2CAddress;
};

// The design-time settings of one main-window instance, applied through its property setters.
struct TInstanceDesign {
  DeviceInstance Instance;
  TKSCDUTVoltage DUTVoltage;
  double AdjustableDUTVoltage;
  TVoltageFollow LSVoltage;
  TCommsSpeed CommsSpeed;
  bool I2CComms;  // families with a comms choice: I2C rather than the single-wire protocol
  bool It500;     // families with an IC-type choice: it500 rather than it445 silicon
  std::optional<TInstanceI2CDesign> I2C;  // families on the I2C cores
};

// One row per instance, in the order of DeviceInstance.
std::span<const TInstanceDesign> DeviceInstanceDesigns();

}  // namespace otpix::drivers
