#pragma once

#include <cstdint>

#include "base/Clock.h"
#include "drivers/Kvr50xCore.h"

namespace otpix::drivers {

// Core KVR504 (KSC620, KSC630): three pulses per bank, and a timed dry run of the burn.
class TKVR504Class : public TKvr50xCore {
 public:
  // The clock times the pauses of WriteFuses_TEMP; it must outlive the core.
  explicit TKVR504Class(base::Clock& clock);

  using TKvr50xCore::WriteFuses;
  // The burn sequence with a pause of Pause milliseconds in place of every burn pulse.
  ToolResult WriteFuses_TEMP(std::uint8_t FuseBank0, std::uint8_t FuseBank1, std::uint8_t FuseBank2,
                             std::uint8_t FuseBank3, std::uint8_t FuseBank4, std::uint8_t FuseBank5,
                             std::uint8_t BurnVoltage, std::uint8_t BurnPin, std::uint8_t VDDState,
                             std::uint8_t BurnTime, std::uint32_t Pause);

 private:
  base::Clock& FClock;
};

}  // namespace otpix::drivers
