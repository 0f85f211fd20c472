#pragma once

#include "base/Environment.h"

namespace otpix::platform {

// The environment of this process on Linux:
// - data folder: $XDG_DATA_HOME when it is an absolute path, else ~/.local/share;
// - executable: what /proc/self/exe names;
// - machine settings: the INI file MachineIniPath() names.
class ProcessEnvironment final : public base::Environment {
 public:
  [[nodiscard]] std::filesystem::path DataFolder() const override;
  [[nodiscard]] std::filesystem::path ExecutablePath() const override;
  [[nodiscard]] base::Result<base::IniFile> MachineSettings() const override;

  // $KELVRA_SOFTWARE_INI when set, else /etc/kelvra/software.ini.
  [[nodiscard]] std::filesystem::path MachineIniPath() const;
};

}  // namespace otpix::platform
