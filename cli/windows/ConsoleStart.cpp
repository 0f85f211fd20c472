#include "cli/ConsoleStart.h"

#include <io.h>
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <cstdio>

#include "base/windows/Utf16.h"

namespace otpix::cli {

// The arguments come from the wide command line, since argv holds them in the ANSI code page,
// which cannot spell every file name.
ConsoleStart StartConsole(int, char**) {
  SetConsoleOutputCP(CP_UTF8);
  ConsoleStart start;
  int count = 0;
  if (wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count); wide != nullptr) {
    for (int i = 1; i < count; ++i) start.arguments.push_back(base::Utf8FromWide(wide[i]));
    LocalFree(wide);
  }
  start.inputIsTerminal = _isatty(_fileno(stdin)) != 0;
  return start;
}

}  // namespace otpix::cli
