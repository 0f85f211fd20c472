#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "webupdate/Ports.h"
#include "webupdate/UpdateRecord.h"
#include "webupdate/UpdatesIni.h"
#include "webupdate/VersionFile.h"

namespace otpix::webupdate {

// The installed version of a program by its RegName: the machine settings' `[<RegName>] Version`,
// or nothing when the program is not installed here.
using InstalledVersionLookup = std::function<std::optional<std::string>(std::string_view)>;

// What this computer has: installed versions, the program's own compiled version (used when the
// machine settings name none for it) and the installers downloaded earlier.
struct MachineState {
  InstalledVersionLookup installedVersion;
  std::string ownVersion;  // "V" + the four numbers of this build
  DownloadedInstallers downloaded;
};

// Fills in the installed and downloaded versions of every record and decides its action. An
// installer remembered without a path (or with one refused on reading) counts as not downloaded.
void ApplyMachineState(std::vector<UpdateRecord>& records, const MachineState& machine);

// Where the maker keeps the version file below the update base address.
inline constexpr const char* kVersionFilePath = "/images/stories/software/web_version_check_v3.txt";
// The version file is small; a check that stalls gives up well before a user would wonder, so
// the whole check has a time limit rather than a rate.
inline constexpr TransferLimits kVersionFileLimits{.inactivity = std::chrono::seconds(20),
                                                   .overall = std::chrono::seconds(60),
                                                   .maxBytes = std::uint64_t{1} << 20,
                                                   .minimumRate = 0};

// The version file's address on the server named by the update base address.
std::string VersionFileAddress(std::string_view updateBase);

// One check: fetches and reads the version file and decides every record by what this computer
// has. A file that cannot be fetched gives the fallback record, with a message saying why.
VersionFileContents RunCheck(HttpClient& http, const std::string& address,
                             const MachineState& machine);

// The digest a record's downloaded installer must match before it is started: the one it was
// checked against when it was downloaded, else the version file's when the offered version is the
// downloaded one; empty when there is none.
std::string InstallDigest(const UpdateRecord& record);

}  // namespace otpix::webupdate
