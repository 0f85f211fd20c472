/*
 * Builds and runs the window program. Open creates the program, picks the simulated backend when
 * asked, and opens the tool session on the clock, dispatcher and gate timer. It then wires
 * hot-plug notices and termination signals to the event loop and creates the main window.
 * RunWindowProgram supplies the real clock and dialogs and reports an opening failure on stderr
 * and in a box with status 2. On success it shows the window and runs Qt's event loop.
 */
#include "app/WindowProgram.h"

#include <QApplication>
#include <QMessageBox>
#include <QSocketNotifier>

#include "app/MainWindow.h"
#include "app/QtText.h"
#include "app/SignalQuit.h"
#include "session/ThisProcess.h"
#include "session/ToolSession.h"

namespace otpix::app {

WindowProgram::WindowProgram(WindowClock& clock, WindowDialogs& dialogs)
    : clock_(clock), dialogs_(dialogs) {}

WindowProgram::~WindowProgram() {
  // Reset in this order before the members: the signal watcher whose handler holds the window,
  // then the window, then the notifier, all while the session they use still exists.
  signals_.reset();
  window_.reset();
  hotPlug_.reset();
}

base::Result<std::unique_ptr<WindowProgram>> WindowProgram::Open(
    const WindowArguments& arguments, WindowClock& clock, WindowDialogs& dialogs,
    const session::BackendRegistry& registry) {
  // The constructor is private, so the program is made with new here.
  std::unique_ptr<WindowProgram> program(new WindowProgram(clock, dialogs));
  session::SessionOptions options;
  // Without --simulate the options keep their defaults for the real tools.
  if (arguments.simulate) {
    options.backend = "sim";
    options.backendOptions.setup = *arguments.simulate;
    options.backendOptions.stateFile = arguments.simState;
  }
  base::Result<std::unique_ptr<session::ToolSession>> opened = session::ToolSession::Open(
      options, {clock, program->dispatcher_, program->timer_, session::ThisProcess()}, registry);
  if (!opened) return opened.Error();
  program->session_ = std::move(opened).Value();
  // A negative descriptor means the session gives no notices, and no notifier is made.
  if (const int fd = program->session_->NotificationFd(); fd >= 0) {
    // Tools plugged in or pulled out wake the event loop; the notice waits for a workflow.
    program->hotPlug_ = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    QObject::connect(program->hotPlug_.get(), &QSocketNotifier::activated,
                     [session = program->session_.get()] { session->ProcessNotifications(); });
  }
  program->window_ = std::make_unique<MainWindow>(*program->session_,
                                                  WindowServices{clock, program->gate_, dialogs});
  MainWindow* window = program->window_.get();
  // A signal takes the same path as the window's close box.
  program->signals_ = std::make_unique<SignalQuit>([window] { window->close(); });
  // The end of the desktop session quits the application: the same close path runs.
  QObject::connect(qApp, &QCoreApplication::aboutToQuit, window, [window] { window->ShutDown(); });
  return program;
}

int RunWindowProgram(const WindowArguments& arguments) {
  EventLoopClock clock;
  QtDialogs dialogs;
  base::Result<std::unique_ptr<WindowProgram>> program =
      WindowProgram::Open(arguments, clock, dialogs);
  if (!program) {
    std::fprintf(stderr, "otpix: %s\n", program.Reason().c_str());
    QMessageBox::critical(nullptr, "Otpix", ToQt(program.Reason()));
    return 2;
  }
  (*program)->Window().show();
  // Returns the exit code Qt's event loop ends with.
  return QApplication::exec();
}

}  // namespace otpix::app
