#pragma once

#include "drivers/DeviceDriver.h"
#include "drivers/DeviceInstances.h"

namespace otpix::workflows {

using BurnValues = drivers::TBurnValues;
using ChipDriver = drivers::TDeviceDriver;
using drivers::DeviceInstance;

// Hands out the main window's device component of an instance. The program uses the drivers'
// instances; tests put fakes behind it.
class DeviceComponents {
 public:
  virtual ~DeviceComponents() = default;
  [[nodiscard]] virtual ChipDriver& Component(DeviceInstance instance) = 0;
};

// The eleven configured device components of the drivers.
class DriverComponents : public DeviceComponents {
 public:
  explicit DriverComponents(drivers::TDeviceInstances& instances) : instances_(instances) {}
  ChipDriver& Component(DeviceInstance instance) override { return instances_.Driver(instance); }

 private:
  drivers::TDeviceInstances& instances_;
};

}  // namespace otpix::workflows
