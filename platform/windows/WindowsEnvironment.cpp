/*
 * Answers the environment's three questions on Windows by forwarding to helpers: the local
 * application-data folder, the running program's file, and the registered programs of the chosen
 * hive.
 */
#include "platform/windows/WindowsEnvironment.h"

#include "platform/windows/KnownFolders.h"

namespace otpix::platform::windows {

std::filesystem::path WindowsEnvironment::DataFolder() const {
  return LocalAppDataFolder();
}

std::filesystem::path WindowsEnvironment::ExecutablePath() const {
  return RunningProgramFile();
}

base::Result<base::IniFile> WindowsEnvironment::MachineSettings() const {
  // hive_ is the local machine unless the constructor was given another hive.
  return ReadRegisteredPrograms(hive_);
}

}  // namespace otpix::platform::windows
