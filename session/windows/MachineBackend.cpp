#include "session/MachineBackend.h"

#include "base/windows/Utf16.h"
#include "platform/windows/PeriodicTask.h"
#include "platform/windows/StartProgram.h"
#include "platform/windows/Win32HidSystem.h"
#include "platform/windows/WinHidController.h"
#include "platform/windows/WindowsEnvironment.h"
#include "session/BackendRegistry.h"

namespace otpix::session {
namespace {

// How often the tools are listed again to notice those that came or went. The listing asks the
// system for device paths only and opens no device, so it costs next to nothing.
constexpr std::chrono::milliseconds kToolPollInterval{500};

// Starts the firmware-update program with its argument list; the program runs on its own.
class WindowsStarter final : public workflows::ProgramStarter {
 public:
  bool StartProgram(const std::string& executable,
                    const std::vector<std::string>& arguments) override {
    return platform::windows::StartDetached(base::WideFromUtf8(executable), arguments);
  }
};

class WindowsHidBackend final : public Backend {
 public:
  WindowsHidBackend(base::Clock& clock, base::Dispatcher& dispatcher)
      : controller_(system_, dispatcher, clock),
        poller_(kToolPollInterval, [this] { controller_.Poll(); }) {}

  toollink::HidController& Controller() override { return controller_; }
  workflows::ProgramStarter& Starter() override { return starter_; }
  bool BuiltInFirmwareMinimums() const override { return false; }
  base::Status SaveState() override { return {}; }  // real tools keep their own state

 private:
  platform::windows::Win32HidSystem system_;
  platform::windows::WinHidController controller_;
  platform::windows::PeriodicTask poller_;  // ends before the controller it polls
  WindowsStarter starter_;
};

}  // namespace

const char* MachineBackendName() {
  return "windows-hid";
}

void RegisterMachineBackend(BackendRegistry& registry) {
  RegisterRealToolsBackend<WindowsHidBackend>(registry);
}

std::unique_ptr<base::Environment> MachineEnvironment() {
  return std::make_unique<platform::windows::WindowsEnvironment>();
}

}  // namespace otpix::session
