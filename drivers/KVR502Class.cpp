/*
 * Provides the KVR502 family defaults and burn profile as function-local statics, built once on
 * first call and then returned by reference to every core that asks. TKVR502Class is built from
 * both.
 */
#include "drivers/KVR502Class.h"

namespace otpix::drivers {

const TCoreFields& Kvr502FamilyDefaults() {
  static const TCoreFields defaults =
      I2CCoreDefaults(TI2CType::RDY_ActiveLow, 0x64, TI2CPolling::ipNoPolling);
  return defaults;
}

const T50xBurnProfile& Kvr502FamilyBurnProfile() {
  static const T50xBurnProfile profile{
      .prepareRegister0E = 0x07, .prepareRegister0F = 0xFF, .pulsesPerBank = 3};
  return profile;
}

TKVR502Class::TKVR502Class() : TKvr50xCore(Kvr502FamilyDefaults(), Kvr502FamilyBurnProfile()) {}

}  // namespace otpix::drivers
