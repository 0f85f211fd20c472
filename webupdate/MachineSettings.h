#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Environment.h"
#include "base/IniFile.h"
#include "webupdate/Check.h"
#include "webupdate/UpdatesFolder.h"

namespace otpix::webupdate {

// The machine settings of the environment; unreadable ones hold no settings.
base::IniFile LoadMachineSettings(const base::Environment& environment);

// The environment variable by name, or nothing when it is not set.
using EnvironmentLookup = std::function<std::optional<std::string>(std::string_view)>;

// Where updates come from: the maker's server and, for test servers, one more certificate file
// trusted besides the system's.
struct UpdateSource {
  std::string versionFileAddress;          // empty when no usable base address is set
  std::filesystem::path extraAuthorities;  // empty: the system's authorities only
  std::string problem;                     // why there is no address
};

// The machine settings' `[Kelvra_Otpix] UpdateBase=` (an https: address); the environment
// variables OTPIX_UPDATE_BASE and OTPIX_UPDATE_CA override the base and name the extra
// certificate file. A base that is not https: is not used, nor any address when the certificate
// file is no regular file.
UpdateSource ReadUpdateSource(const base::IniFile& machineSettings,
                              const EnvironmentLookup& environment);

// Installed versions as the machine settings' `[<RegName>] Version` name them.
InstalledVersionLookup InstalledVersionsIn(base::IniFile machineSettings);

// The process's environment variables.
std::optional<std::string> ProcessVariable(std::string_view name);

// What this computer has: the machine settings' installed versions, the program's own version
// ("V" + its four numbers) and the installers updates.ini remembers (`notes` says what it left
// out).
MachineState ReadMachineState(const base::IniFile& machineSettings, std::string ownVersion,
                              const UpdatesFolder& folder, UpdateFiles& files,
                              std::vector<std::string>& notes);

// One check where the source points; without a usable address the fallback record, with the
// reason among the messages.
VersionFileContents RunCheckAt(const UpdateSource& source, HttpClient& http,
                               const MachineState& machine);

// The Updates folder below the per-user data folder.
std::filesystem::path UpdatesFolderIn(const std::filesystem::path& dataFolder);

}  // namespace otpix::webupdate
