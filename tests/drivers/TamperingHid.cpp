/*
 * Wraps an HID controller so that a callback can change every reply read from one of its devices
 * before the driver sees it. Each device wrapper remembers the last report written. After each
 * successful read it passes that report, with the reply buffer, to the callback all wrappers
 * share. Every other call is forwarded to the inner controller or device unchanged.
 */
#include "tests/drivers/TamperingHid.h"

namespace otpix::drivers::test {

class TamperingController::Device final : public toollink::HidDevice {
 public:
  Device(toollink::HidDevicePtr inner, std::shared_ptr<ReplyTamper> tamper)
      : inner_(std::move(inner)), tamper_(std::move(tamper)) {}

  const toollink::HidDevicePtr& Inner() const { return inner_; }
  const toollink::HidDeviceInfo& Info() const override { return inner_->Info(); }
  std::size_t InputReportLength() const override { return inner_->InputReportLength(); }
  std::size_t OutputReportLength() const override { return inner_->OutputReportLength(); }
  bool FlushInput() override { return inner_->FlushInput(); }
  bool WriteReport(std::span<const std::uint8_t> report) override {
    // Kept so the callback can tell which request a reply answers; each write replaces it.
    lastRequest_.assign(report.begin(), report.end());
    return inner_->WriteReport(report);
  }
  toollink::HidReadResult ReadReport(std::span<std::uint8_t> buffer,
                                     std::chrono::milliseconds timeout) override {
    const auto result = inner_->ReadReport(buffer, timeout);
    // Only a received report is tampered with; timeouts and failures pass through untouched.
    if (result == toollink::HidReadResult::Report) (*tamper_)(lastRequest_, buffer);
    return result;
  }

 private:
  toollink::HidDevicePtr inner_;
  std::shared_ptr<ReplyTamper> tamper_;
  std::vector<std::uint8_t> lastRequest_;
};

TamperingController::TamperingController(toollink::HidController& inner, ReplyTamper tamper)
    : inner_(inner), tamper_(std::make_shared<ReplyTamper>(std::move(tamper))) {}

TamperingController::~TamperingController() = default;

std::vector<toollink::HidDevicePtr> TamperingController::Enumerate() {
  std::vector<toollink::HidDevicePtr> devices;
  for (const auto& device : inner_.Enumerate()) {
    // Keyed by the inner device, so repeated enumerations hand back the same wrapper with its
    // remembered request.
    auto& wrapped = wrapped_[device.get()];
    if (!wrapped) wrapped = std::make_shared<Device>(device, tamper_);
    devices.push_back(wrapped);
  }
  return devices;
}

toollink::HidDevicePtr TamperingController::Inner(const toollink::HidDevicePtr& device) const {
  // Relies on the device having come from Enumerate above, so that it is a wrapper.
  return static_cast<const Device&>(*device).Inner();
}

bool TamperingController::CheckOut(const toollink::HidDevicePtr& device) {
  return inner_.CheckOut(Inner(device));
}

void TamperingController::CheckIn(const toollink::HidDevicePtr& device) {
  inner_.CheckIn(Inner(device));
}

void TamperingController::SetDeviceChangeHandler(std::function<void(bool arrived)> handler) {
  inner_.SetDeviceChangeHandler(std::move(handler));
}

void TamperingController::SetDataHandler(toollink::HidDataHandler handler) {
  // The handler goes to the inner controller directly, so data delivered through it bypasses the
  // callback.
  inner_.SetDataHandler(std::move(handler));
}

bool TamperingController::HasDataHandler() const {
  return inner_.HasDataHandler();
}

}  // namespace otpix::drivers::test
