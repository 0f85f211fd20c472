#pragma once

#include <array>
#include <memory>

#include "base/Clock.h"
#include "drivers/DeviceDriver.h"
#include "drivers/Kvr418Devices.h"
#include "drivers/Kvr445Devices.h"
#include "drivers/Kvr4xxDevices.h"
#include "drivers/Kvr50xDevices.h"

namespace otpix::drivers {

// The main window's device components, one instance each.
enum class DeviceInstance {
  KSC520Device1,
  KSC540Device1,
  KSC420Device1,
  KSC412Device1,
  KSC432Device1,
  KSC440Device1,
  KSC442Device1,
  KSC536Device1,
  KSC526Device1,
  KSC610Device1,
  KSC510Device1,
};
inline constexpr std::size_t kDeviceInstanceCount = 11;

// The eleven device components of the main window, all bound to one tool and configured with
// their design-time settings (DeviceInstanceDesigns). The tool and the clock must outlive them.
class TDeviceInstances {
 public:
  TDeviceInstances(TKelvraHidTool& tool, base::Clock& clock);
  ~TDeviceInstances();
  TDeviceInstances(const TDeviceInstances&) = delete;
  TDeviceInstances& operator=(const TDeviceInstances&) = delete;

  TKSC520Device KSC520Device1;
  TKSC540Device KSC540Device1;
  TKSC420Device KSC420Device1;
  TKSC412Device KSC412Device1;
  TKSC432Device KSC432Device1;
  TKSC440Device KSC440Device1;
  TKSC442Device KSC442Device1;
  TKSC536Device KSC536Device1;
  TKSC526Device KSC526Device1;
  TKSC610Device KSC610Device1;
  TKSC510Device KSC510Device1;

  // The instance through the operations every family shares.
  TDeviceDriver& Driver(DeviceInstance instance) {
    return *FDrivers[static_cast<std::size_t>(instance)];
  }
  // The instance as its core.
  TKvrCore& Core(DeviceInstance instance) { return *FCores[static_cast<std::size_t>(instance)]; }

 private:
  std::array<TKvrCore*, kDeviceInstanceCount> FCores{};
  std::array<std::unique_ptr<TDeviceDriver>, kDeviceInstanceCount> FDrivers;
};

}  // namespace otpix::drivers
