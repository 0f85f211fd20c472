#pragma once

#include <memory>

#include "app/GateTimer.h"
#include "app/ModelGate.h"
#include "app/QtDispatcher.h"
#include "app/WindowArguments.h"
#include "app/WindowClock.h"
#include "app/WindowDialogs.h"
#include "base/Status.h"
#include "session/BackendRegistry.h"

class QSocketNotifier;

namespace otpix::session {
class ToolSession;
}

namespace otpix::app {

class MainWindow;
class SignalQuit;

// A running window program: the session on the tools (simulated or real), the main window on
// it, and what ties them to Qt's event loop (dispatcher, one clock, the model's gate, tool
// hot-plug). main() uses it with the real clock and dialogs; the tests with their own.
class WindowProgram {
 public:
  // The program, or a failure naming the problem (a bad setup string or state file).
  // SIGTERM, SIGINT and SIGHUP close the window from then on, as its close box does.
  static base::Result<std::unique_ptr<WindowProgram>> Open(
      const WindowArguments& arguments, WindowClock& clock, WindowDialogs& dialogs,
      const session::BackendRegistry& registry = session::BackendRegistry::Builtin());
  ~WindowProgram();
  WindowProgram(const WindowProgram&) = delete;
  WindowProgram& operator=(const WindowProgram&) = delete;

  [[nodiscard]] MainWindow& Window() { return *window_; }
  [[nodiscard]] ModelGate& Gate() { return gate_; }

 private:
  WindowProgram(WindowClock& clock, WindowDialogs& dialogs);

  WindowClock& clock_;
  WindowDialogs& dialogs_;
  QtDispatcher dispatcher_;
  ModelGate gate_;
  GateTimer timer_{clock_, gate_};
  std::unique_ptr<session::ToolSession> session_;
  std::unique_ptr<QSocketNotifier> hotPlug_;
  std::unique_ptr<MainWindow> window_;
  std::unique_ptr<SignalQuit> signals_;
};

// Runs `otpix` until its window closes; the process's exit status.
[[nodiscard]] int RunWindowProgram(const WindowArguments& arguments);

}  // namespace otpix::app
