#include "webupdate/Check.h"

#include "webupdate/Decision.h"
#include "webupdate/Version.h"

namespace otpix::webupdate {
namespace {

std::string InstalledVersionOf(const UpdateRecord& record, const MachineState& machine) {
  std::optional<std::string> installed = machine.installedVersion(record.RegName);
  if (!installed && record.RegName == kOwnRegName) installed = machine.ownVersion;
  return installed ? std::string(CutAtFirstSpace(*installed)) : std::string();
}

}  // namespace

void ApplyMachineState(std::vector<UpdateRecord>& records, const MachineState& machine) {
  for (UpdateRecord& record : records) {
    record.CurrentVersion = InstalledVersionOf(record, machine);
    record.LocalVersion.clear();
    record.LocalLink.clear();
    if (record.CurrentVersion.empty()) {
      record.action = UpdateAction::kNone;
      continue;
    }
    const auto downloaded = machine.downloaded.find(record.RegName);
    if (downloaded != machine.downloaded.end() && !downloaded->second.path.empty()) {
      record.LocalVersion = downloaded->second.version;
      record.LocalLink = downloaded->second.path;
    }
    record.action = DecideAction(record.CurrentVersion, record.WebVersion, record.LocalVersion);
  }
}

}  // namespace otpix::webupdate
