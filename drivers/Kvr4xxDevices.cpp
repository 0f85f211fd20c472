/*
 * Constructs the KVR420 and KVR412 device components with their default supply, level-shifter and
 * speed settings; KSC420 also streams 8 bytes.
 */
#include "drivers/Kvr4xxDevices.h"

namespace otpix::drivers {

TKSC420Device::TKSC420Device()
    : TKscStreamingDevice({TKSCDUTVoltage::v5V, 5.0, TVoltageFollow::vfVDDHI, TCommsSpeed::csFast},
                          8) {}

TKSC412Device::TKSC412Device()
    : TKscDevice({TKSCDUTVoltage::v3_3V, 3.0, TVoltageFollow::vfVDD, TCommsSpeed::csMedium}) {}

}  // namespace otpix::drivers
