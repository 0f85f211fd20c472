#pragma once

#include "drivers/Kvr50xCore.h"

namespace otpix::drivers {

// Core KVR502 (KSC510, KSC532): three pulses per bank.
class TKVR502Class : public TKvr50xCore {
 public:
  TKVR502Class();
};

// Constructor defaults shared by the cores KVR502 and KVR504.
const TCoreFields& Kvr502FamilyDefaults();
// Burn preparation and pulses shared by the cores KVR502 and KVR504.
const T50xBurnProfile& Kvr502FamilyBurnProfile();

}  // namespace otpix::drivers
