#pragma once

#include <cstdint>
#include <utility>

#include "drivers/KVR500Class.h"
#include "drivers/KVR502Class.h"
#include "drivers/KVR504Class.h"
#include "drivers/KscChoices.h"
#include "drivers/KscDevice.h"

namespace otpix::drivers {

// KSC536, KSC534, KSC544, KSC550, KSC546, KSC556, KSC560, KSC552, KSC514 on core KVR500.
class TKSC536Device : public TWithICTypeChoice<TKscI2CDevice<TKVR500Class>, TKSC536ICType,
                                               TKSC536ICType::i536_it500> {
 public:
  TKSC536Device();
};

// A device component of the KVR500 family with its own comms and IC-type choices and the
// component's timed test-mode entry.
template <class Core, class Comms, Comms CommsI2C, class IC, IC It500>
class TKvr50xDevice
    : public TWithICTypeChoice<TWithCommsChoice<TKscI2CDevice<Core>, Comms, CommsI2C>, IC, It500> {
 public:
  using Core::EnterTestMode;
  // Pulse entry with Time as the startup pulse time for it445 silicon; for it500 silicon
  // nothing is sent and the result is 0.
  ToolResult EnterTestMode(std::uint8_t Time) { return this->EnterPulseModeOnly(Time); }

 protected:
  template <class... CoreArgs>
  TKvr50xDevice(const TKscSettings& settings, const TKscI2CSettings& i2c, CoreArgs&&... coreArgs)
      : TWithICTypeChoice<TWithCommsChoice<TKscI2CDevice<Core>, Comms, CommsI2C>, IC, It500>(
            settings, i2c, kStreamingBytes, std::forward<CoreArgs>(coreArgs)...) {}

  // The timed entry's startup pulse time when the argument-less entry is used.
  static constexpr std::uint8_t kDefaultEntryTime = 43;
  static constexpr std::uint8_t kStreamingBytes = 32;
};

// KSC526, KSC528, KSC820, KSC930, KSC530 (and version and fuses of KSC510, KSC532).
class TKSC526Device
    : public TKvr50xDevice<TKVR500Class, TKSC526CommsType, TKSC526CommsType::c526_I2C,
                           TKSC526ICType, TKSC526ICType::i526_it500> {
 public:
  TKSC526Device();

  using TKvr50xDevice::EnterTestMode;
  ToolResult EnterTestMode() override { return EnterTestMode(kDefaultEntryTime); }
};

// KSC620, KSC630 on core KVR504.
class TKSC610Device
    : public TKvr50xDevice<TKVR504Class, TKSC610CommsType, TKSC610CommsType::c610_I2C,
                           TKSC610ICType, TKSC610ICType::i610_it500> {
 public:
  // The clock times the core's timed dry-run burn.
  explicit TKSC610Device(base::Clock& clock);

  using TKvr50xDevice::EnterTestMode;
  ToolResult EnterTestMode() override { return EnterTestMode(kDefaultEntryTime); }
};

// KSC510, KSC532 (set-up and test-mode entry) on core KVR502.
class TKSC510Device
    : public TKvr50xDevice<TKVR502Class, TKSC510CommsType, TKSC510CommsType::c510_I2C,
                           TKSC510ICType, TKSC510ICType::i510_it500> {
 public:
  TKSC510Device();
};

}  // namespace otpix::drivers
