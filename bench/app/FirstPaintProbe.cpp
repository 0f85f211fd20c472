// Starts the window as `otpix --simulate UT540:KSC420D` does and ends the moment its main window
// is first painted, writing one line to standard output.
#include <QApplication>
#include <QEvent>
#include <cstdio>

#include "app/MainWindow.h"
#include "app/WindowProgram.h"

namespace {

class FirstPaint final : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      std::puts("painted");
      std::fflush(stdout);
      QCoreApplication::exit(0);
    }
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  otpix::app::WindowArguments arguments;
  arguments.simulate = "UT540:KSC420D";
  otpix::app::EventLoopClock clock;
  otpix::app::QtDialogs dialogs;
  auto program = otpix::app::WindowProgram::Open(arguments, clock, dialogs);
  if (!program) return 2;
  FirstPaint probe;
  (*program)->Window().installEventFilter(&probe);
  (*program)->Window().show();
  return QApplication::exec();
}
