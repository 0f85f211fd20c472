#include "drivers/KVR504Class.h"

#include "drivers/KVR502Class.h"

namespace otpix::drivers {

TKVR504Class::TKVR504Class(base::Clock& clock)
    : TKvr50xCore(Kvr502FamilyDefaults(), Kvr502FamilyBurnProfile()), FClock(clock) {}

ToolResult TKVR504Class::WriteFuses_TEMP(std::uint8_t FuseBank0, std::uint8_t FuseBank1,
                                         std::uint8_t FuseBank2, std::uint8_t FuseBank3,
                                         std::uint8_t FuseBank4, std::uint8_t FuseBank5,
                                         std::uint8_t /*BurnVoltage*/, std::uint8_t /*BurnPin*/,
                                         std::uint8_t /*VDDState*/, std::uint8_t /*BurnTime*/,
                                         std::uint32_t Pause) {
  // A dry run: the burn values are accepted for the same call shape, but no pulse is sent.
  const std::uint8_t banks[] = {FuseBank0, FuseBank1, FuseBank2, FuseBank3, FuseBank4, FuseBank5};
  return BurnBanks(banks, BurnProfile().pulsesPerBank, [this, Pause] {
    FClock.SleepFor(base::Clock::Duration{Pause});
    return toollink::ResultOK;
  });
}

}  // namespace otpix::drivers
