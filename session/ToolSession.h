#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Status.h"
#include "session/BackendRegistry.h"
#include "session/MachineBackend.h"
#include "session/Services.h"
#include "session/ToolSummary.h"
#include "workflows/MainWindowModel.h"

namespace otpix::session {

struct SessionOptions {
  std::string backend = MachineBackendName();  // a name of the backend registry
  BackendOptions backendOptions;
  std::string toolSerial;         // only the tool with this serial number; empty: every tool
  std::optional<int> timeoutMs;   // the transport's exchange deadline
  std::ostream* trace = nullptr;  // every report exchanged, when given
};

// Everything between the main-window model and the configuration tools: the backend's HID
// controller (behind the serial filter when a tool is pinned), the tool list, the tool command
// component, the device components and the ports the model takes. The clock, the dispatcher
// and the timer come from the front end.
class ToolSession {
 public:
  // The session, or a failure naming the problem (an unknown backend, a bad setup string or
  // state file).
  static base::Result<std::unique_ptr<ToolSession>> Open(
      const SessionOptions& options, const Services& services,
      const BackendRegistry& registry = BackendRegistry::Builtin());
  // The serial numbers of the configuration tools the backend lists now, in its order, or a
  // failure naming the problem. No tool is checked out (or locked) for this.
  static base::Result<std::vector<std::string>> ListSerials(
      const SessionOptions& options, const Services& services,
      const BackendRegistry& registry = BackendRegistry::Builtin());
  ~ToolSession();
  ToolSession(const ToolSession&) = delete;
  ToolSession& operator=(const ToolSession&) = delete;

  // What a main-window model talking to the user through ui is built from.
  [[nodiscard]] workflows::WorkflowContext Context(workflows::WorkflowUi& ui);
  // Runs a device-change notice for the model: at once, or later when a window holds it back
  // until a workflow in progress has ended.
  using NoticeRunner = std::function<void(std::function<void()> notice)>;
  // Tools that come and go reach the model's arrival check from now on, and on a backend
  // without a firmware-update program the firmware is judged against the built-in minimums.
  void Attach(workflows::MainWindowModel& model, NoticeRunner run = {});
  // The model hears of the tools no more.
  void Detach();

  [[nodiscard]] std::size_t ToolCount() const;
  [[nodiscard]] std::vector<ToolSummary> Tools();
  // The serial number of the tool the workflows talk to; empty when none is chosen.
  [[nodiscard]] std::string CurrentSerial() const;
  // Writes what the backend keeps between runs now.
  base::Status SaveState();
  // The tools left alone since the last call because another program holds them, each as a
  // message naming the tool.
  [[nodiscard]] std::vector<std::string> TakeLockRefusals();
  // Hot-plug for an event loop: the descriptor to watch (-1: none) and what to run when it is
  // readable.
  [[nodiscard]] int NotificationFd() const;
  void ProcessNotifications();

 private:
  struct Parts;
  explicit ToolSession(std::unique_ptr<Parts> parts);
  std::unique_ptr<Parts> parts_;
};

}  // namespace otpix::session
