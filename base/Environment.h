#pragma once

#include <filesystem>
#include <utility>

#include "base/IniFile.h"
#include "base/Status.h"

namespace otpix::base {

// What the program learns from the machine it runs on. The platform answers from the process
// environment; tests and simulated runs hand in fixed answers.
class Environment {
 public:
  virtual ~Environment() = default;
  // The per-user data folder the settings live under; empty without a home folder.
  [[nodiscard]] virtual std::filesystem::path DataFolder() const = 0;
  // The running program's file.
  [[nodiscard]] virtual std::filesystem::path ExecutablePath() const = 0;
  // The machine's read-only configuration, read now: a section per installed program, named as
  // the program is registered (`Kelvra_Reflash`, the firmware-update program, with its
  // `Install_Dir` and `Version`; `Kelvra_Otpix` …). A failure when it cannot be read.
  [[nodiscard]] virtual Result<IniFile> MachineSettings() const = 0;
};

// Fixed answers, for tests and for runs that must not depend on the machine.
class FixedEnvironment final : public Environment {
 public:
  struct Paths {
    std::filesystem::path dataFolder;
    std::filesystem::path executable;
    std::filesystem::path machineIni;  // an INI file holding the machine's configuration
  };
  explicit FixedEnvironment(Paths paths) : paths_(std::move(paths)) {}

  [[nodiscard]] std::filesystem::path DataFolder() const override { return paths_.dataFolder; }
  [[nodiscard]] std::filesystem::path ExecutablePath() const override { return paths_.executable; }
  [[nodiscard]] Result<IniFile> MachineSettings() const override {
    return IniFile::Load(paths_.machineIni);
  }

 private:
  Paths paths_;
};

}  // namespace otpix::base
