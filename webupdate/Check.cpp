/*
 * Turns a fetched version file into per-record decisions. RunCheck fetches and parses the file, or
 * falls back; ApplyMachineState then fills in each record's installed and downloaded versions and
 * asks DecideAction for its action.
 */
#include "webupdate/Check.h"

#include "webupdate/Decision.h"
#include "webupdate/Digest.h"
#include "webupdate/Version.h"

namespace otpix::webupdate {
namespace {

std::string InstalledVersionOf(const UpdateRecord& record, const MachineState& machine) {
  std::optional<std::string> installed = machine.installedVersion(record.RegName);
  // Only the program's own record falls back to the compiled version when the machine settings
  // name none.
  if (!installed && record.RegName == kOwnRegName) installed = machine.ownVersion;
  return installed ? std::string(CutAtFirstSpace(*installed)) : std::string();
}

}  // namespace

void ApplyMachineState(std::vector<UpdateRecord>& records, const MachineState& machine) {
  for (UpdateRecord& record : records) {
    record.CurrentVersion = InstalledVersionOf(record, machine);
    // Local fields are cleared first so a record applied twice keeps nothing from an earlier
    // machine state.
    record.LocalVersion.clear();
    record.LocalLink.clear();
    record.LocalDigest.clear();
    if (record.CurrentVersion.empty()) {
      record.action = UpdateAction::kNone;
      continue;
    }
    const auto downloaded = machine.downloaded.find(record.RegName);
    if (downloaded != machine.downloaded.end() && !downloaded->second.path.empty()) {
      record.LocalVersion = downloaded->second.version;
      record.LocalLink = downloaded->second.path;
      record.LocalDigest = downloaded->second.digest;
    }
    record.action = DecideAction(record.CurrentVersion, record.WebVersion, record.LocalVersion);
  }
}

std::string VersionFileAddress(std::string_view updateBase) {
  while (!updateBase.empty() && updateBase.back() == '/') updateBase.remove_suffix(1);
  return std::string(updateBase) + kVersionFilePath;
}

VersionFileContents RunCheck(HttpClient& http, const std::string& address,
                             const MachineState& machine) {
  const base::Result<std::string> body = http.GetText(address, kVersionFileLimits);
  VersionFileContents contents;
  if (body) {
    contents = ParseVersionFile(*body);
  } else {
    contents = FallbackContents();
    contents.messages.push_back("The version file could not be fetched: " + body.Reason());
  }
  // Applied on both paths, so the fallback record is also decided against this computer.
  ApplyMachineState(contents.records, machine);
  return contents;
}

std::string InstallDigest(const UpdateRecord& record) {
  // The digest stored at download time takes precedence over the version file's.
  if (!record.LocalDigest.empty()) return record.LocalDigest;
  const bool offeredOneIsDownloaded =
      !record.LocalVersion.empty() && record.LocalVersion == record.WebVersion;
  return offeredOneIsDownloaded && DigestExpected(record.Exstra2) ? record.Exstra2 : std::string();
}

}  // namespace otpix::webupdate
