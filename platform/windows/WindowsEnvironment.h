#pragma once

#include "base/Environment.h"
#include "platform/windows/RegistrySettings.h"

namespace otpix::platform::windows {

// The environment of this process on Windows:
// - data folder: the user's local application-data folder (%LOCALAPPDATA%), so the settings are
//   %LOCALAPPDATA%\Kelvra\Otpix\Otpix.ini;
// - executable: the running program's file;
// - machine settings: the programs registered under Software of the hive, read only
//   (Kelvra_Reflash with Install_Dir and Version; each program's Version under its RegName).
class WindowsEnvironment final : public base::Environment {
 public:
  explicit WindowsEnvironment(RegistryHive hive = RegistryHive::LocalMachine) : hive_(hive) {}

  [[nodiscard]] std::filesystem::path DataFolder() const override;
  [[nodiscard]] std::filesystem::path ExecutablePath() const override;
  [[nodiscard]] base::Result<base::IniFile> MachineSettings() const override;

 private:
  RegistryHive hive_;
};

}  // namespace otpix::platform::windows
