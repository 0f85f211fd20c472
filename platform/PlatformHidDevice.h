#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "toollink/HidController.h"

namespace otpix::platform {

// A HID device of one of the platform's controllers: the port's device, plus what the controller
// does with it when it is checked out and in.
class PlatformHidDevice : public toollink::HidDevice {
 public:
  // Opens the transport handle; true when it is open.
  [[nodiscard]] virtual bool Open() = 0;
  // Stops the reader and closes every handle.
  virtual void Close() = 0;
  // Starts the background reader when the device is open and none runs yet; each report (byte 0
  // the report ID) goes to deliver on the reader thread.
  virtual void StartReader(std::function<void(std::vector<std::uint8_t> report)> deliver) = 0;
  virtual void StopReader() = 0;
};

}  // namespace otpix::platform
