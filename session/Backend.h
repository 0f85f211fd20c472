#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "base/Status.h"
#include "toollink/HidController.h"
#include "workflows/WorkflowPorts.h"

namespace otpix::session {

// What opening a backend may be given besides the clock and the dispatcher.
struct BackendOptions {
  std::string setup;                // the simulator's setup string; unused by real tools
  std::filesystem::path stateFile;  // where a simulated bench keeps its chips; empty: nowhere
};

// Where the lock files of a backend's tools lie: a tool's lock file is named after prefix and the
// tool's serial number.
struct ToolLockPlace {
  std::filesystem::path folder;
  std::string prefix;
};

// The folder of the real tools' lock files, shared by every program of this user.
[[nodiscard]] ToolLockPlace MachineToolLocks();

// Where the configuration tools come from: the HID controller that lists and reaches them and
// the program starter that goes with it.
class Backend {
 public:
  virtual ~Backend() = default;

  [[nodiscard]] virtual toollink::HidController& Controller() = 0;
  [[nodiscard]] virtual workflows::ProgramStarter& Starter() = 0;
  // The tools' firmware is judged against the built-in minimum versions, as if the
  // firmware-update program were installed (a simulated bench has none to find).
  [[nodiscard]] virtual bool BuiltInFirmwareMinimums() const = 0;
  // Writes what the backend keeps between runs.
  virtual base::Status SaveState() = 0;
  // Other programs on this machine may reach the same tools, so each tool is locked while this
  // program uses it, in a lock file here; none when the tools belong to this program alone.
  [[nodiscard]] virtual std::optional<ToolLockPlace> ToolLocks() const {
    return MachineToolLocks();
  }
  // A descriptor that turns readable when tools come or go, for an event loop to watch; -1 when
  // the backend tells of them by itself.
  [[nodiscard]] virtual int NotificationFd() const { return -1; }
  // Takes what the descriptor announced and raises the device-change notice.
  virtual void ProcessNotifications() {}
};

}  // namespace otpix::session
