#pragma once

#include <string>

#include "base/IniFile.h"
#include "base/Status.h"

namespace otpix::platform::windows {

// Where the installed programs are registered.
enum class RegistryHive {
  LocalMachine,  // HKEY_LOCAL_MACHINE, where installers register programs for every user
  CurrentUser,   // HKEY_CURRENT_USER
};

// The programs registered under the hive's `Software` key, read only: a section per subkey,
// named exactly as the subkey, holding the key's string values (`Install_Dir`, `Version` …).
// A failure when `Software` cannot be opened for reading.
[[nodiscard]] base::Result<base::IniFile> ReadRegisteredPrograms(RegistryHive hive);

}  // namespace otpix::platform::windows
