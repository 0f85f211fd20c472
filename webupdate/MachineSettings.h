#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/IniFile.h"
#include "webupdate/Check.h"

namespace otpix::webupdate {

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
// certificate file. A base that is not https: is not used.
UpdateSource ReadUpdateSource(const base::IniFile& machineSettings,
                              const EnvironmentLookup& environment);

// Installed versions as the machine settings' `[<RegName>] Version` name them.
InstalledVersionLookup InstalledVersionsIn(base::IniFile machineSettings);

// The Updates folder below the per-user data folder.
std::filesystem::path UpdatesFolderIn(const std::filesystem::path& dataFolder);

}  // namespace otpix::webupdate
