#include "drivers/DeviceInstanceDesigns.h"

#include <array>

namespace otpix::drivers {

namespace {
using enum TKSCDUTVoltage;
using enum TVoltageFollow;
using enum TCommsSpeed;
using enum TI2CType;
using enum TPullUpResistors;
using enum TReadyPin;
using enum TI2CStopCommand;
using enum TI2CPolling;

constexpr TInstanceI2CDesign Polling(std::string_view address) {
  return {noRDY, prConnected, rpPin10, scUseStop, ipPollingByAddress, address};
}

// Where a component's own constructor default differs, it is named in the comment.
constexpr std::array<TInstanceDesign, kDeviceInstanceCount> kDesigns{{
    {DeviceInstance::KSC520Device1, v5V, 5.0, vfVDDHI, csFast, true, false, std::nullopt},
    {DeviceInstance::KSC540Device1, v5V, 5.0, vfVDDHI, csFast, true, false, std::nullopt},
    // constructor default: csFast
    {DeviceInstance::KSC420Device1, v5V, 5.0, vfVDDHI, csMedium, true, false, std::nullopt},
    // constructor default: v3_3V
    {DeviceInstance::KSC412Device1, v5V, 3.0, vfVDD, csMedium, true, false, std::nullopt},
    {DeviceInstance::KSC432Device1, v5V, 5.0, vfVDDHI, csFast, true, false, Polling("60")},
    {DeviceInstance::KSC440Device1, v5V, 5.0, vfVDDHI, csFast, true, false, Polling("60")},
    {DeviceInstance::KSC442Device1, v5V, 5.0, vfVDDHI, csFast, true, false, Polling("40")},
    // constructor default: csSlow; the workflows choose it500 for KSC546 and KSC556
    {DeviceInstance::KSC536Device1, v3_3V, 3.3, vfVDDHI, csFast, true, false, Polling("44")},
    {DeviceInstance::KSC526Device1, v3_3V, 3.3, vfVDDHI, csFast, true, false, Polling("44")},
    // constructor defaults: RDY_ActiveLow, ipNoPolling
    {DeviceInstance::KSC610Device1, v3_3V, 3.3, vfVDDHI, csFast, true, false, Polling("64")},
    // constructor default: csFast
    {DeviceInstance::KSC510Device1, v3_3V, 3.3, vfVDDHI, csSlow, true, false, Polling("47")},
}};
}  // namespace

std::span<const TInstanceDesign> DeviceInstanceDesigns() {
  return kDesigns;
}

}  // namespace otpix::drivers
