#pragma once

#include <hidapi.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/DeadlineRead.h"
#include "toollink/HidController.h"

namespace otpix::platform {

// One open hidapi handle of a device; closed when destroyed. On Linux every open handle
// receives every input report of its device.
class HidapiHandle {
 public:
  // Nothing when the device cannot be opened.
  [[nodiscard]] static std::unique_ptr<HidapiHandle> Open(const std::string& path);
  ~HidapiHandle();
  HidapiHandle(const HidapiHandle&) = delete;
  HidapiHandle& operator=(const HidapiHandle&) = delete;

  // One read attempt into the given bytes, waiting at most wait.
  [[nodiscard]] RawRead Read(std::span<std::uint8_t> into, std::chrono::milliseconds wait);
  // True when all bytes were written.
  [[nodiscard]] bool Write(std::span<const std::uint8_t> bytes);

 private:
  explicit HidapiHandle(hid_device* device) : device_(device) {}
  hid_device* device_;
};

// hidapi's global state, set up once for the life of the program.
void EnsureHidapiInitialised();

// One device hidapi lists: its hidraw path and what it says of itself.
struct HidapiListing {
  std::string path;
  toollink::HidDeviceInfo info;
};
// The devices hidapi lists now, in its order.
[[nodiscard]] std::vector<HidapiListing> ListHidapiDevices();

}  // namespace otpix::platform
