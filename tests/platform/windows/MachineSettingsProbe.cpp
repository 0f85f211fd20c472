// Prints the named sections of the machine settings as the Windows environment reads them from
// HKEY_LOCAL_MACHINE\Software, one "Section/Key=Value" line each, for registry-check.sh to compare
// with what it registered.
#include <iostream>

#include "platform/windows/WindowsEnvironment.h"

int main(int argc, char** argv) {
  const auto settings = otpix::platform::windows::WindowsEnvironment().MachineSettings();
  if (!settings) {
    std::cerr << settings.Reason() << '\n';
    return 1;
  }
  for (int i = 1; i < argc; ++i) {
    if (!settings->HasSectionExactly(argv[i])) continue;
    for (const std::string& key : settings->Keys(argv[i])) {
      std::cout << argv[i] << '/' << key << '=' << settings->Value(argv[i], key).value_or("")
                << '\n';
    }
  }
  return 0;
}
