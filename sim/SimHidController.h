#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "sim/SimHidDevice.h"

namespace otpix::sim {

// The HID controller port implemented in-process over simulated devices. Device changes and
// input reports reach the attached handlers through the dispatcher, as the real backend's
// notices and background readers do. The simulator has no threads of its own: use it from one
// thread (the UI thread).
class SimHidController : public toollink::HidController {
 public:
  // The clock and the dispatcher must outlive the controller and its devices.
  SimHidController(base::Clock& clock, base::Dispatcher& dispatcher);

  // Plugs a device in (a configuration tool when tool is given) with an arrival notice.
  std::shared_ptr<SimHidDevice> Plug(toollink::HidDeviceInfo info, std::unique_ptr<SimTool> tool,
                                     ToolFaults faults = {});
  // Every device ever plugged in, present or not, in plugging order.
  [[nodiscard]] const std::vector<std::shared_ptr<SimHidDevice>>& Devices() const {
    return devices_;
  }

  std::vector<toollink::HidDevicePtr> Enumerate() override;
  [[nodiscard]] bool CheckOut(const toollink::HidDevicePtr& device) override;
  void CheckIn(const toollink::HidDevicePtr& device) override;
  void SetDeviceChangeHandler(std::function<void(bool arrived)> handler) override;
  void SetDataHandler(toollink::HidDataHandler handler) override;
  bool HasDataHandler() const override { return static_cast<bool>(hub_->dataHandler); }
  // Lets every streaming tool send its next measurement report, as time passing would; a program
  // running on the simulator calls this from a timer.
  void PumpStreaming();
  // Called right after an exchange changed a chip's fuses.
  void SetFusesChangedHandler(std::function<void()> handler) {
    hub_->fusesChangedHandler = std::move(handler);
  }
  // Called before a device is checked out; false keeps it from being checked out.
  void SetCheckOutHandler(std::function<bool(SimHidDevice& device)> handler) {
    checkOutHandler_ = std::move(handler);
  }

 private:
  [[nodiscard]] SimHidDevice* Find(const toollink::HidDevicePtr& device) const;

  std::shared_ptr<SimHidHub> hub_;
  std::vector<std::shared_ptr<SimHidDevice>> devices_;
  std::function<bool(SimHidDevice& device)> checkOutHandler_;
};

}  // namespace otpix::sim
