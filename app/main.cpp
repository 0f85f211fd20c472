// `otpix`: the main window.
#include <QApplication>
#include <cstdio>
#include <string_view>

#include "app/WindowArguments.h"
#include "app/WindowProgram.h"
#include "editor/PlatformInfo.h"

int main(int argc, char** argv) {
  // --help and --version answer without a display.
  for (int k = 1; k < argc; ++k) {
    const std::string_view argument = argv[k];
    if (argument == "--help" || argument == "-h") {
      std::fputs(otpix::app::WindowHelpText().c_str(), stdout);
      return 0;
    }
    if (argument == "--version") {
      std::printf("otpix %s\n", otpix::editor::ProgramVersionText().c_str());
      return 0;
    }
  }
  // Qt takes its own options (-platform, -style, ...) out of argc/argv first.
  QApplication application(argc, argv);
  QGuiApplication::setDesktopFileName(OTPIX_APP_ID);
  const otpix::app::WindowArguments arguments =
      otpix::app::ParseWindowArguments(std::vector<std::string>(argv + 1, argv + argc));
  if (!arguments.error.empty()) {
    std::fprintf(stderr, "otpix: %s\nTry 'otpix --help'.\n", arguments.error.c_str());
    return 2;
  }
  return otpix::app::RunWindowProgram(arguments);
}
