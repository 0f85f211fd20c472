#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ToolLock.h"
#include "toollink/HidController.h"

namespace otpix::platform {

// A HID controller that takes a tool's exclusive lock before it checks the tool out and frees it
// when the tool is checked in. A tool that another program holds is not checked out (the tool
// list then shows it without a device, and every command to it fails); the refusal is kept for
// the front end to report. The inner controller must outlive this one. A tool's lock file is
// named after keyPrefix and its lock key.
class LockingHidController final : public toollink::HidController {
 public:
  LockingHidController(toollink::HidController& inner, std::filesystem::path lockFolder,
                       std::string keyPrefix = {})
      : inner_(inner), folder_(std::move(lockFolder)), prefix_(std::move(keyPrefix)) {}

  std::vector<toollink::HidDevicePtr> Enumerate() override { return inner_.Enumerate(); }
  [[nodiscard]] bool CheckOut(const toollink::HidDevicePtr& device) override;
  void CheckIn(const toollink::HidDevicePtr& device) override;
  void SetDeviceChangeHandler(std::function<void(bool arrived)> handler) override {
    inner_.SetDeviceChangeHandler(std::move(handler));
  }
  void SetDataHandler(toollink::HidDataHandler handler) override {
    inner_.SetDataHandler(std::move(handler));
  }
  bool HasDataHandler() const override { return inner_.HasDataHandler(); }

  // The messages of the tools refused since the last call, e.g. "Configuration tool 'A1' is
  // not used: another program is using it".
  [[nodiscard]] std::vector<std::string> TakeRefusals();

 private:
  toollink::HidController& inner_;
  std::filesystem::path folder_;
  std::string prefix_;
  std::map<const toollink::HidDevice*, std::unique_ptr<ToolLock>> locks_;
  std::vector<std::string> refusals_;
};

// The name a tool's lock goes by: its serial number, or its USB identity when it has none.
[[nodiscard]] std::string ToolLockKey(const toollink::HidDeviceInfo& info);

}  // namespace otpix::platform
