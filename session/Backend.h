#pragma once

#include <filesystem>
#include <string>

#include "toollink/HidController.h"
#include "workflows/WorkflowPorts.h"

namespace otpix::session {

// What opening a backend may be given besides the clock and the dispatcher.
struct BackendOptions {
  std::string setup;                // the simulator's setup string; unused by real tools
  std::filesystem::path stateFile;  // where a simulated bench keeps its chips; empty: nowhere
};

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
  // Writes what the backend keeps between runs; the error text, empty on success.
  [[nodiscard]] virtual std::string SaveState() = 0;
};

}  // namespace otpix::session
