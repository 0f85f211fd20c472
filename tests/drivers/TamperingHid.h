#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <vector>

#include "toollink/HidController.h"

namespace otpix::drivers::test {

// Changes a reply on its way from a tool: called with the last request written and the input
// report just read (report ID at byte 0).
using ReplyTamper =
    std::function<void(std::span<const std::uint8_t> request, std::span<std::uint8_t> reply)>;

// A HID controller in front of another one whose devices pass every report through, except
// that replies may be changed by the tamper function: a fault of the chip's answers that the
// simulator does not offer by itself.
class TamperingController final : public toollink::HidController {
 public:
  TamperingController(toollink::HidController& inner, ReplyTamper tamper);
  ~TamperingController() override;

  std::vector<toollink::HidDevicePtr> Enumerate() override;
  [[nodiscard]] bool CheckOut(const toollink::HidDevicePtr& device) override;
  void CheckIn(const toollink::HidDevicePtr& device) override;
  void SetDeviceChangeHandler(std::function<void(bool arrived)> handler) override;
  void SetDataHandler(toollink::HidDataHandler handler) override;
  bool HasDataHandler() const override;

 private:
  class Device;
  [[nodiscard]] toollink::HidDevicePtr Inner(const toollink::HidDevicePtr& device) const;

  toollink::HidController& inner_;
  std::shared_ptr<ReplyTamper> tamper_;
  std::map<toollink::HidDevice*, std::shared_ptr<Device>> wrapped_;
};

}  // namespace otpix::drivers::test
