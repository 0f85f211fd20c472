#pragma once

#include "drivers/KVR412Class.h"
#include "drivers/KVR420Class.h"
#include "drivers/KscDevice.h"

namespace otpix::drivers {

// KSC420 family, KSC424, KSC910, KSC410 on core KVR420: streams 8 bytes.
class TKSC420Device : public TKscStreamingDevice<TKVR420Class> {
 public:
  TKSC420Device();
};

// KSC412, KSC414, KSC416, KSC418 on core KVR412.
class TKSC412Device : public TKscDevice<TKVR412Class> {
 public:
  TKSC412Device();

  TCommsType CommsType() const { return Fields().FCommsType; }
};

}  // namespace otpix::drivers
