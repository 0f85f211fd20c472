// Takes the README's pictures of the windows, saved as PNG. "options": a KSC420D on the
// simulated bench, a few options chosen, the chip read (it carries other values, so some value
// boxes stand out). "frame": a KSC520 with its frame, one choice made, the chip read.
// "selection": the device selection window as the program starts, a UT540 connected and the
// mouse on a chip button. Run under a display or Xvfb: scripts/window-screenshot.sh.
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <cstdio>
#include <string>

#include "app/MainWindow.h"
#include "app/OptionPanelView.h"
#include "app/SelectionWindow.h"
#include "app/WindowProgram.h"
#include "app/frames/FrameView.h"
#include "tests/app/ManualWindowClock.h"
#include "tests/app/ScriptedDialogs.h"
#include "tests/app/SelectionClicks.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  const std::string picture = argc == 3 ? argv[1] : "";
  if (picture != "options" && picture != "frame" && picture != "selection") {
    std::fputs("usage: app_window_screenshot options|frame|selection FILE.png\n", stderr);
    return 2;
  }
  const bool frame = picture == "frame";
  otpix::app::testing::ManualWindowClock clock;
  otpix::app::testing::ScriptedDialogs dialogs;
  otpix::app::WindowArguments arguments;
  arguments.simulate = frame ? "UT520#A1B2:KSC520" : "UT540#A1B2:KSC420D,fuses=0351";
  auto program = otpix::app::WindowProgram::Open(arguments, clock, dialogs);
  if (!program) {
    std::fprintf(stderr, "%s\n", program.Reason().c_str());
    return 1;
  }
  otpix::app::MainWindow& window = (*program)->Window();
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) return 1;
  const auto settle = [&clock] {
    QCoreApplication::processEvents();
    clock.Advance(std::chrono::milliseconds(300));
    QCoreApplication::processEvents();
  };
  settle();
  if (picture == "selection") {
    otpix::app::SelectionWindow& selection = window.Selection();
    if (!QTest::qWaitForWindowExposed(&selection)) return 1;
    QWidget* chip = selection.findChild<QWidget*>("KSC420CButton");
    QTest::mouseMove(chip, chip->rect().center());  // the hot picture
    QTest::qWait(100);
    return selection.grab().save(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
  }
  otpix::app::testing::ClickChipButton(window.Selection(), frame ? "KSC520" : "KSC420");
  settle();
  const auto choose = [](QComboBox* box, int steps) {
    for (int k = 0; k < steps; ++k) QTest::keyClick(box, Qt::Key_Down);
  };
  if (frame) {
    choose(window.Frame()->OutputModeBox(), 1);
  } else {
    choose(window.Panel().DropDown(0), 1);  // Output Mode: Toggle
    choose(window.Panel().DropDown(4), 2);  // Touch Sensitivity: 10 mm
  }
  window.findChild<QPushButton*>("ReadButton")->click();
  settle();
  QTest::qWait(100);  // the window's own paint after the last change
  if (!window.grab().save(QString::fromLocal8Bit(argv[2]))) return 1;
  return 0;
}
