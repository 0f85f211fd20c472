/*
 * The Linux machine backend: real tools are reached through the Linux HID controller,
 * firmware-update programs are started as separate processes, and the environment is the process's
 * own. The controller's notification descriptor and its processing are passed straight through for
 * an event loop's hot-plug handling.
 */
#include "platform/LinuxHidController.h"
#include "platform/ProcessEnvironment.h"
#include "platform/StartProgram.h"
#include "session/BackendRegistry.h"
#include "session/MachineBackend.h"

namespace otpix::session {
namespace {

// Starts the firmware-update program with its argument list; the program runs on its own.
class PlatformStarter final : public workflows::ProgramStarter {
 public:
  bool StartProgram(const std::string& executable,
                    const std::vector<std::string>& arguments) override {
    return platform::StartProgram(executable, arguments).has_value();
  }
};

class HidrawBackend final : public Backend {
 public:
  // The controller is built on the dispatcher and clock that the front end supplies.
  HidrawBackend(base::Clock& clock, base::Dispatcher& dispatcher)
      : controller_(dispatcher, clock) {}

  toollink::HidController& Controller() override { return controller_; }
  workflows::ProgramStarter& Starter() override { return starter_; }
  // Returns false: this backend does not ask for the built-in firmware minimums.
  bool BuiltInFirmwareMinimums() const override { return false; }
  base::Status SaveState() override { return {}; }  // real tools keep their own state
  int NotificationFd() const override { return controller_.NotificationFd(); }
  void ProcessNotifications() override { controller_.ProcessNotifications(); }

 private:
  platform::LinuxHidController controller_;
  PlatformStarter starter_;
};

}  // namespace

// SessionOptions uses this name as its default backend.
const char* MachineBackendName() {
  return "hidraw";
}

void RegisterMachineBackend(BackendRegistry& registry) {
  // Registers HidrawBackend through the shared template for backends that drive real tools.
  RegisterRealToolsBackend<HidrawBackend>(registry);
}

std::unique_ptr<base::Environment> MachineEnvironment() {
  return std::make_unique<platform::ProcessEnvironment>();
}

}  // namespace otpix::session
