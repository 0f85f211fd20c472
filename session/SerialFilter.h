#pragma once

#include <string>
#include <utility>

#include "toollink/HidController.h"

namespace otpix::session {

// A HID controller that shows only the devices with one serial number, so that a run pinned to
// a tool can never talk to another tool, whatever else is plugged in.
class SerialFilter final : public toollink::HidController {
 public:
  SerialFilter(toollink::HidController& inner, std::string serial)
      : inner_(inner), serial_(std::move(serial)) {}

  std::vector<toollink::HidDevicePtr> Enumerate() override {
    std::vector<toollink::HidDevicePtr> devices = inner_.Enumerate();
    std::erase_if(devices, [this](const toollink::HidDevicePtr& device) {
      return device->Info().serialNumber != serial_;
    });
    return devices;
  }
  [[nodiscard]] bool CheckOut(const toollink::HidDevicePtr& device) override {
    return inner_.CheckOut(device);
  }
  void CheckIn(const toollink::HidDevicePtr& device) override { inner_.CheckIn(device); }
  void SetDeviceChangeHandler(std::function<void(bool arrived)> handler) override {
    inner_.SetDeviceChangeHandler(std::move(handler));
  }
  void SetDataHandler(toollink::HidDataHandler handler) override {
    inner_.SetDataHandler(std::move(handler));
  }
  bool HasDataHandler() const override { return inner_.HasDataHandler(); }

 private:
  toollink::HidController& inner_;
  std::string serial_;
};

}  // namespace otpix::session
