/*
 * Reads where updates come from and what this computer has: the machine settings give the base
 * address and installed versions, environment variables can override the base and add a
 * certificate file, and RunCheckAt either runs the real check or builds the fallback record
 * carrying the reason. Text that is only whitespace counts as unset throughout.
 */
#include "webupdate/MachineSettings.h"

#include <cstdlib>
#include <system_error>

#include "base/Text.h"
#include "webupdate/UpdateRecord.h"
#include "webupdate/VersionFile.h"

namespace otpix::webupdate {
namespace {

constexpr std::string_view kBaseKey = "UpdateBase";
constexpr std::string_view kBaseVariable = "OTPIX_UPDATE_BASE";
constexpr std::string_view kAuthoritiesVariable = "OTPIX_UPDATE_CA";

std::optional<std::string> NonEmpty(std::optional<std::string> text) {
  // Blank text counts as unset, so an empty variable does not hide the settings value.
  if (text && base::Trim(*text).empty()) return std::nullopt;
  return text;
}

}  // namespace

base::IniFile LoadMachineSettings(const base::Environment& environment) {
  base::Result<base::IniFile> settings = environment.MachineSettings();
  // An unreadable settings file becomes an empty one, so later lookups just find nothing.
  return settings ? std::move(settings).Value() : base::IniFile();
}

UpdateSource ReadUpdateSource(const base::IniFile& machineSettings,
                              const EnvironmentLookup& environment) {
  UpdateSource source;
  if (const auto authorities = NonEmpty(environment(kAuthoritiesVariable))) {
    // Only a regular file is read: a pipe or device named here would hold every check forever.
    std::error_code error;
    // The error_code overload keeps a missing or unreadable path from throwing; it is reported
    // like any other non-regular file.
    if (!std::filesystem::is_regular_file(*authorities, error)) {
      source.problem = std::string(kAuthoritiesVariable) +
                       " does not name a regular file of certificates: " + *authorities;
      // A bad certificate file stops here, so no address is set even when a base is configured.
      return source;
    }
    source.extraAuthorities = *authorities;
  }
  std::optional<std::string> base = NonEmpty(environment(kBaseVariable));
  // The origin is chosen before the fallback lookup, so messages name the variable only when it
  // was set.
  const std::string origin = base ? std::string(kBaseVariable)
                                  : "[" + std::string(kOwnRegName) + "] " + std::string(kBaseKey);
  if (!base) base = NonEmpty(machineSettings.Value(kOwnRegName, kBaseKey));
  if (!base) {
    source.problem = "No update address is set (" + origin + " of the machine settings).";
  } else if (!IsHttpsAddress(base::Trim(*base))) {
    source.problem = "The update address of " + origin + " is not an https: address: " + *base;
  } else {
    // The trimmed base is used here, while the error message above shows the base untrimmed.
    source.versionFileAddress = VersionFileAddress(base::Trim(*base));
  }
  return source;
}

InstalledVersionLookup InstalledVersionsIn(base::IniFile machineSettings) {
  return [settings = std::move(machineSettings)](std::string_view regName) {
    return NonEmpty(settings.Value(regName, "Version"));
  };
}

std::optional<std::string> ProcessVariable(std::string_view name) {
  const char* value = std::getenv(std::string(name).c_str());
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

MachineState ReadMachineState(const base::IniFile& machineSettings, std::string ownVersion,
                              const UpdatesFolder& folder, UpdateFiles& files,
                              std::vector<std::string>& notes) {
  return {InstalledVersionsIn(machineSettings), std::move(ownVersion), folder.Load(files, notes)};
}

VersionFileContents RunCheckAt(const UpdateSource& source, HttpClient& http,
                               const MachineState& machine) {
  if (source.problem.empty()) return RunCheck(http, source.versionFileAddress, machine);
  VersionFileContents contents = FallbackContents();
  contents.messages.push_back(source.problem);
  ApplyMachineState(contents.records, machine);
  return contents;
}

std::filesystem::path UpdatesFolderIn(const std::filesystem::path& dataFolder) {
  return dataFolder / "Kelvra" / "Otpix" / "Updates";
}

}  // namespace otpix::webupdate
