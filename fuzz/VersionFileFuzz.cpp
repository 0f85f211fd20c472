// The maker's version file: any text gives records that may be offered (plain names, https: links,
// the program's own record first and once) and never more records than the text holds, however
// large the counts it states; every version in them reads or is refused without harm.
#include <algorithm>
#include <string_view>
#include <vector>

#include "Finding.h"
#include "webupdate/Check.h"
#include "webupdate/ShowRules.h"
#include "webupdate/UpdateRow.h"
#include "webupdate/Version.h"
#include "webupdate/VersionFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace otpix::webupdate;
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  VersionFileContents contents = ParseVersionFile(body);

  const std::size_t fields =
      static_cast<std::size_t>(std::count(body.begin(), body.end(), '~')) + 1;
  otpix::fuzz::Expect(contents.records.size() <= std::max<std::size_t>(fields / 7, 1),
                      "more records than the file holds");
  otpix::fuzz::Expect(contents.read || contents.records.size() == 1,
                      "an unreadable file gives more than the fallback record");
  otpix::fuzz::Expect(std::none_of(contents.records.begin() + (contents.records.empty() ? 0 : 1),
                                   contents.records.end(),
                                   [](const UpdateRecord& r) { return r.RegName == kOwnRegName; }),
                      "the program's own record is not the first or comes twice");
  for (const UpdateRecord& record : contents.records) {
    otpix::fuzz::Expect(IsPlainName(record.RegName), "a record's name is not a plain name");
    otpix::fuzz::Expect(record.WebLink.empty() || IsHttpsAddress(record.WebLink),
                        "a record's link is not https:");
    otpix::fuzz::Expect(record.WebVersion.empty() || !record.WebLink.empty(),
                        "a record offers a version without a link");
  }

  // Every record decided against an installed version and an earlier download of its own text.
  MachineState machine;
  machine.installedVersion = [](std::string_view) {
    return std::optional<std::string>("V1.0.0.1");
  };
  machine.ownVersion = "V1.0.0.1";
  for (const UpdateRecord& record : contents.records) {
    static_cast<void>(ParseVersion(record.WebVersion));
    machine.downloaded[record.RegName] = {record.Exstra3, "/u/Updates/" + record.RegName + "/x"};
  }
  ApplyMachineState(contents.records, machine);
  std::vector<UpdateRow> rows;
  for (std::size_t index = 0; index < contents.records.size(); ++index) {
    if (contents.records[index].action != UpdateAction::kNone) {
      rows.emplace_back(contents.records[index], index);
    }
  }
  static_cast<void>(DecideAfterCheck(true, contents.read, rows, {}));
  return 0;
}
