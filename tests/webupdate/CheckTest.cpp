/*
 * Checks ApplyMachineState, which sets each update record's action, current version and local link
 * from the machine's state. That state is an installed-version lookup by RegName, the program's
 * own compiled version and the installers downloaded earlier. Each CheckCase runs one record
 * through it, and a separate test runs FallbackContents' records through the same step.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "webupdate/Check.h"
#include "webupdate/VersionFile.h"

namespace otpix::webupdate {
namespace {

// RegName and AppName get the same name. The link is never fetched in these tests.
UpdateRecord Offered(const char* regName, const char* webVersion) {
  UpdateRecord record;
  record.RegName = regName;
  record.AppName = regName;
  record.WebVersion = webVersion;
  record.WebLink = "https://example.test/setup.zip";
  return record;
}

// installed maps a RegName to the version the lookup returns. downloaded maps a RegName to an
// earlier download's version and path. The last three fields are the expected results.
struct CheckCase {
  const char* name;
  std::map<std::string, std::string> installed;  // the machine settings' versions
  DownloadedInstallers downloaded;
  UpdateRecord record;
  UpdateAction action;
  const char* currentVersion;
  const char* localLink;
};

// Makes gtest print only the case name in failure messages.
void PrintTo(const CheckCase& c, std::ostream* os) {
  *os << c.name;
}

class CheckTest : public ::testing::TestWithParam<CheckCase> {};

// Every case expects a value for all three outputs, including an empty string where nothing
// applies.
TEST_P(CheckTest, InstalledAndDownloadedVersionsDecideEachRecord) {
  const CheckCase& c = GetParam();
  MachineState machine;
  machine.installedVersion = [&](std::string_view regName) -> std::optional<std::string> {
    const auto found = c.installed.find(std::string(regName));
    // Names absent from the map give nullopt, which is how a case says the program is not
    // installed.
    if (found == c.installed.end()) return std::nullopt;
    return found->second;
  };
  machine.ownVersion = "V1.0.0.1";
  machine.downloaded = c.downloaded;
  // ApplyMachineState edits the records in place, so the check reads records[0] afterwards.
  std::vector<UpdateRecord> records{c.record};
  ApplyMachineState(records, machine);
  EXPECT_EQ(records[0].action, c.action);
  EXPECT_EQ(records[0].CurrentVersion, c.currentVersion);
  EXPECT_EQ(records[0].LocalLink, c.localLink);
}

// Path of an earlier download; it becomes LocalLink when the action is install.
const char* const kSetup = "/home/u/.local/share/otpix/Updates/Kelvra_Reflash/setup.AppImage";

INSTANTIATE_TEST_SUITE_P(Records, CheckTest,
                         ::testing::Values(CheckCase{"NewerOnTheWeb",
                                                     {{"Kelvra_Reflash", "V3.21.0.0"}},
                                                     {},
                                                     Offered("Kelvra_Reflash", "V3.21.0.1"),
                                                     UpdateAction::kDownload,
                                                     "V3.21.0.0",
                                                     ""},
                                           CheckCase{"DownloadedEarlier",
                                                     {{"Kelvra_Reflash", "V3.21.0.0"}},
                                                     {{"Kelvra_Reflash", {"V3.22.0.0", kSetup}}},
                                                     Offered("Kelvra_Reflash", "V3.22.0.0"),
                                                     UpdateAction::kInstall,
                                                     "V3.21.0.0",
                                                     kSetup},
                                           CheckCase{"DownloadedWithoutPathIsDownloadedAgain",
                                                     {{"Kelvra_Reflash", "V3.21.0.0"}},
                                                     {{"Kelvra_Reflash", {"V3.22.0.0", ""}}},
                                                     Offered("Kelvra_Reflash", "V3.22.0.0"),
                                                     UpdateAction::kDownload,
                                                     "V3.21.0.0",
                                                     ""},
                                           CheckCase{"InstalledVersionCutAtItsSpace",
                                                     {{"Kelvra_Reflash", "V3.21.0.0 beta"}},
                                                     {},
                                                     Offered("Kelvra_Reflash", "V3.21.0.0"),
                                                     UpdateAction::kNone,
                                                     "V3.21.0.0",
                                                     ""},
                                           CheckCase{"NotInstalledHere",
                                                     {},
                                                     {{"Kelvra_Reflash", {"V3.22.0.0", kSetup}}},
                                                     Offered("Kelvra_Reflash", "V3.22.0.0"),
                                                     UpdateAction::kNone,
                                                     "",
                                                     ""},
                                           CheckCase{"OwnVersionFallsBackToTheCompiledOne",
                                                     {},
                                                     {},
                                                     Offered("Kelvra_Otpix", "V1.0.0.2"),
                                                     UpdateAction::kDownload,
                                                     "V1.0.0.1",
                                                     ""},
                                           CheckCase{"OwnVersionFromTheMachineSettings",
                                                     {{"Kelvra_Otpix", "V1.0.0.2"}},
                                                     {},
                                                     Offered("Kelvra_Otpix", "V1.0.0.2"),
                                                     UpdateAction::kNone,
                                                     "V1.0.0.2",
                                                     ""}),
                         [](const ::testing::TestParamInfo<CheckCase>& info) {
                           // gtest uses the name as the test name's suffix, so each must be unique
                           // and made only of letters, digits and underscores.
                           return info.param.name;
                         });

TEST(CheckFallbackTest, FailedCheckStillOffersTheOwnDownloadedInstaller) {
  VersionFileContents contents = FallbackContents();
  MachineState machine;
  machine.installedVersion = [](std::string_view) { return std::optional<std::string>(); };
  machine.ownVersion = "V1.0.0.1";
  machine.downloaded = {{"Kelvra_Otpix", {"V1.0.0.5", "/u/Updates/Kelvra_Otpix/o.AppImage"}}};
  ApplyMachineState(contents.records, machine);
  ASSERT_EQ(contents.records.size(), 1u);
  EXPECT_EQ(contents.records[0].action, UpdateAction::kInstall);
  EXPECT_EQ(contents.records[0].LocalVersion, "V1.0.0.5");
}

}  // namespace
}  // namespace otpix::webupdate
