#pragma once

#include <cstdint>

#include "toollink/KelvraHidTool.h"
#include "toollink/ToolResults.h"

// Types shared by the core driver classes and the device components.
namespace otpix::drivers {

using toollink::TCommsSpeed;
using toollink::TCommsType;
using toollink::TDUTVoltage;
using toollink::TI2CPolling;
using toollink::TI2CStopCommand;
using toollink::TI2CType;
using toollink::TICType;
using toollink::TKelvraHidTool;
using toollink::TKvrByteArray;
using toollink::ToolResult;
using toollink::TPullUpResistors;
using toollink::TReadyPin;
using toollink::TStopBitControl;
using toollink::TVoltageFollow;

// Answer of a chip that has entered test mode.
inline constexpr std::uint8_t kTestModeHandshake = 0xA5;

// Supply choice of a device component.
enum class TKSCDUTVoltage { v3_3V, v5V, vAdjustable };

// Argument of CommsControl448.
enum class TCommsControl448 { ccStop, ccResume };

// Family-specific choices of the device components. The KSC43x/44x choices list I2C first,
// the KSC5xx/6xx choices list the single-wire protocol first.
enum class TKSC432CommsType { c432_I2C, c432_1_Wire };
enum class TKSC442CommsType { c442_I2C, c442_1_Wire };
enum class TKSC440CommsType { c440_I2C, c440_1_Wire };
enum class TKSC526CommsType { c526_1wire, c526_I2C };
enum class TKSC610CommsType { c610_1wire, c610_I2C };
enum class TKSC510CommsType { c510_1wire, c510_I2C };
enum class TKSC536ICType { i536_it445, i536_it500 };
enum class TKSC526ICType { i526_it445, i526_it500 };
enum class TKSC610ICType { i610_it445, i610_it500 };
enum class TKSC510ICType { i510_it445, i510_it500 };

// The four burn arguments of WriteFuses, in the order WriteFuses takes them. Each burn pulse
// hands them to FuseBurnConnect as BurnVoltage, BurnTime, BurnPin, VDDState.
struct TBurnValues {
  std::uint8_t BurnVoltage = 0;
  std::uint8_t BurnPin = 0;
  std::uint8_t VDDState = 0;
  std::uint8_t BurnTime = 0;
};

// The tool's I2C configuration as a core holds it.
struct TI2CSettings {
  TI2CType I2CType;
  TPullUpResistors PullUpResistors;
  std::uint8_t I2CAddress;
  TReadyPin ReadyPin;
  TI2CStopCommand StopCommand;
  TI2CPolling Polling;
};

}  // namespace otpix::drivers
