#include "webupdate/MachineSettings.h"

#include "base/Text.h"
#include "webupdate/UpdateRecord.h"
#include "webupdate/VersionFile.h"

namespace otpix::webupdate {
namespace {

constexpr std::string_view kBaseKey = "UpdateBase";
constexpr std::string_view kBaseVariable = "OTPIX_UPDATE_BASE";
constexpr std::string_view kAuthoritiesVariable = "OTPIX_UPDATE_CA";

std::optional<std::string> NonEmpty(std::optional<std::string> text) {
  if (text && base::Trim(*text).empty()) return std::nullopt;
  return text;
}

}  // namespace

UpdateSource ReadUpdateSource(const base::IniFile& machineSettings,
                              const EnvironmentLookup& environment) {
  UpdateSource source;
  if (const auto authorities = NonEmpty(environment(kAuthoritiesVariable))) {
    source.extraAuthorities = *authorities;
  }
  std::optional<std::string> base = NonEmpty(environment(kBaseVariable));
  const std::string origin = base ? std::string(kBaseVariable)
                                  : "[" + std::string(kOwnRegName) + "] " + std::string(kBaseKey);
  if (!base) base = NonEmpty(machineSettings.Value(kOwnRegName, kBaseKey));
  if (!base) {
    source.problem = "No update address is set (" + origin + " of the machine settings).";
  } else if (!IsHttpsAddress(base::Trim(*base))) {
    source.problem = "The update address of " + origin + " is not an https: address: " + *base;
  } else {
    source.versionFileAddress = VersionFileAddress(base::Trim(*base));
  }
  return source;
}

InstalledVersionLookup InstalledVersionsIn(base::IniFile machineSettings) {
  return [settings = std::move(machineSettings)](std::string_view regName) {
    return NonEmpty(settings.Value(regName, "Version"));
  };
}

std::filesystem::path UpdatesFolderIn(const std::filesystem::path& dataFolder) {
  return dataFolder / "Kelvra" / "Otpix" / "Updates";
}

}  // namespace otpix::webupdate
