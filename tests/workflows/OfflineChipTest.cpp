// Offline, every catalogued chip version opens as the device selection opens it for a chip of
// that version in the tool: the same catalogue row, name, options and packages.
#include <gmock/gmock.h>

#include "ScriptedUi.h"
#include "SimHarness.h"
#include "workflows/OfflineChip.h"

namespace otpix::workflows::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

struct Version {
  std::string chip;  // the simulated chip
  std::string name;  // the name the selection selects it by
  std::string deviceId;
};

// The chips of a catalogue heading's versions: the heading's own name but for the KSC930 (its
// two variants) and the 420SAA (the simulator's KSC420AA).
std::vector<Version> ChipsOf(const std::string& heading, const std::string& deviceId) {
  if (heading == "KSC930") {
    return {{"KSC930DB", "KSC930DB", deviceId}, {"KSC930DC", "KSC930DC", deviceId}};
  }
  if (heading == "420SAA") return {{"KSC420AA", heading, deviceId}};
  return {{heading, heading, deviceId}};
}

std::vector<Version> EveryToolSupportedVersion() {
  devicedata::TKSCCfgData catalogue;
  EXPECT_TRUE(catalogue.LoadCatalogue());
  std::vector<Version> versions;
  for (std::size_t row = 0; row < catalogue.Heading.size(); ++row) {
    if (catalogue.CTSupport[row].find("UT540") == std::string::npos) continue;
    for (const Version& version : ChipsOf(catalogue.Heading[row], catalogue.DevIDs[row])) {
      versions.push_back(version);
    }
  }
  return versions;
}

void PrintTo(const Version& v, std::ostream* os) {
  *os << v.chip << " " << v.deviceId;
}

// The packages as the order's drop-downs offer them: each package with its bulk choices.
std::vector<std::string> Packages(const devicedata::TPackaging& packaging) {
  std::vector<std::string> packages;
  for (std::size_t k = 0; k < packaging.PackageType.size(); ++k) {
    std::string line = packaging.PackageType[k] + "=" + packaging.PackageTypeAb[k];
    for (std::size_t bulk = 0; bulk < packaging.BulkPackaging.size(); ++bulk) {
      if (packaging.Indexing[bulk] == std::to_string(k))
        line += ">" + packaging.BulkPackaging[bulk];
    }
    packages.push_back(line);
  }
  return packages;
}

class OfflineVersion : public ::testing::TestWithParam<Version> {};

TEST_P(OfflineVersion, OpensAsTheSelectionOfItsChip) {
  ScriptedUi ui;
  std::string error;
  SimHarness sim("UT540:" + GetParam().chip + ",id=" + GetParam().deviceId, ui, error);
  ASSERT_TRUE(error.empty()) << error;
  sim.Settle();
  ui.boxes.clear();
  ASSERT_TRUE(sim.model->ChooseDevice(GetParam().name).IsDone());
  EXPECT_THAT(ui.BoxTexts(), IsEmpty());
  const MainWindowModel& model = *sim.model;

  IdleTimer timer;
  editor::EditorEvents events;
  OfflineChip offline(ui, timer, events);
  ASSERT_EQ(offline.Open(model.SelectedChip(), GetParam().deviceId), "");
  EXPECT_EQ(offline.DeviceId(), model.CatalogueDeviceId());
  EXPECT_EQ(offline.DisplayName(), model.ChipDisplayName());
  const devicedata::TDeviceDefinition& opened = offline.Editor().Model().Definition();
  EXPECT_EQ(opened.FICName, model.Definition().FICName);
  EXPECT_EQ(Packages(opened.FPackaging), Packages(model.Definition().FPackaging));
  EXPECT_EQ(offline.Editor().Box().Text(), sim.model->Editor().Box().Text());
}

INSTANTIATE_TEST_SUITE_P(EveryCataloguedVersion, OfflineVersion,
                         ::testing::ValuesIn(EveryToolSupportedVersion()), [](const auto& info) {
                           return info.param.chip + "_" + info.param.deviceId;
                         });

// The names the selection window passes on, with the device ID of another chip: the selection
// switches by itself (the KSC528 under the KSC526 button, the KSC420S a KSC420D's ID names),
// or it would ask about the chip in the tool, which offline leaves the name as given.
struct NameCase {
  const char* name;
  const char* deviceId;
  const char* opened;  // the display name; empty: refused
  const char* refusal = "";
};

void PrintTo(const NameCase& c, std::ostream* os) {
  *os << c.name << " " << c.deviceId;
}

class OfflineName : public ::testing::TestWithParam<NameCase> {};

TEST_P(OfflineName, SwitchesOnlyWhereTheSelectionSwitchesUnasked) {
  ScriptedUi ui;
  IdleTimer timer;
  editor::EditorEvents events;
  OfflineChip offline(ui, timer, events);
  const std::string problem = offline.Open(GetParam().name, GetParam().deviceId);
  if (std::string(GetParam().opened).empty()) {
    EXPECT_THAT(problem, HasSubstr(GetParam().refusal));
  } else {
    EXPECT_EQ(problem, "");
    EXPECT_EQ(offline.DisplayName(), GetParam().opened);
    EXPECT_EQ(offline.DeviceId(), GetParam().deviceId);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OfflineName,
    ::testing::Values(NameCase{"KSC526", "2E01", "KSC528S"}, NameCase{"KSC526", "2721", "KSC528AS"},
                      NameCase{"KSC420D", "0802", "KSC420S"},
                      NameCase{"KSC420S", "0102", "", "device ID 0102 (it is a KSC420D version)"},
                      NameCase{"KSC536", "1F09", "", "device ID 1F09 (it is a KSC534 version)"},
                      NameCase{"KSC530", "2E01", "",
                               "KSC530 has no catalogued version with device ID 2E01"},
                      NameCase{"KSC528", "FFFF", "", "catalogued: 2E01, 2E05, 271D, 2721"}),
    [](const auto& info) { return std::string(info.param.name) + "_" + info.param.deviceId; });

}  // namespace
}  // namespace otpix::workflows::testing
