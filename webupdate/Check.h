#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "webupdate/UpdateRecord.h"
#include "webupdate/UpdatesIni.h"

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

}  // namespace otpix::webupdate
