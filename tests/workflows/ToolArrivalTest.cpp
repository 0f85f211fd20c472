/*
 * Checks how the main-window model reacts when a configuration tool arrives: which tool it names,
 * whether the firmware meets the minimum in the updater's minver.ini, which actions it enables,
 * and when it offers or starts the updater. Each test gets its own scratch folder, holding the
 * machine configuration and the updater that InstallUpdater writes there. The bench fields set
 * before KelvraDevList1DeviceChange decide what the simulated tool reports. The last test covers
 * loading the program's own settings on activation and saving them on close.
 */
#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "ModelFixture.h"
#include "base/IniFile.h"

namespace otpix::workflows::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A machine configuration and an installed firmware-update program in a scratch folder.
class ToolArrival : public ModelFixture {
 protected:
  // The scratch path includes the running test's name, so tests never share files. It is computed
  // here because the base class needs it before the folder member is initialised.
  ToolArrival()
      : ModelFixture(
            {.dataFolder = Scratch(), .executable = {}, .machineIni = Scratch() / "software.ini"}) {
  }

  static std::filesystem::path Scratch() {
    return std::filesystem::temp_directory_path() /
           ("otpix-arrival-" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  }
  std::filesystem::path folder = Scratch();

  // Removes whatever a previous run left behind and recreates the reflash folder that the tests
  // write into.
  void SetUp() override {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "reflash");
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  // The stream is a temporary, so the file is flushed and closed before the model reads it.
  static void Write(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path) << text;
  }
  // The machine configuration points the updater section at the reflash folder. The updater itself
  // is an empty file, and minver holds per-tool minimums under [CT].
  void InstallUpdater(const std::string& minver) {
    Write(folder / "software.ini",
          "[Kelvra_Reflash]\nInstall_Dir=" + (folder / "reflash").string() + "\nVersion=1.2\n");
    Write(folder / "reflash" / "Kelvra Reflash", "");
    Write(folder / "reflash" / "minver.ini", minver);
  }
  // at() throws if the model never set the action, unlike the contains check in
  // FailedVersionQueryGivesNoVerdict.
  bool Enabled(UiAction action) { return ui.enabled.at(action); }
};

TEST_F(ToolArrival, NoAcceptedToolDisablesEverything) {
  bench.accepted = false;
  model->KelvraDevList1DeviceChange();
  EXPECT_THAT(ui.Lines(), ElementsAre("E:No compatible device(s) connected!"));
  EXPECT_EQ(ui.status, "No compatible device(s) connected!");
  for (const UiAction action : {UiAction::Program, UiAction::Read, UiAction::Match,
                                UiAction::ShowDeviceId, UiAction::ChipChoice}) {
    EXPECT_FALSE(Enabled(action));
  }
}

TEST_F(ToolArrival, CurrentFirmwareNamesTheToolAndEnablesItsActions) {
  struct Case {
    std::uint16_t productId;
    std::uint32_t firmware;
    std::string name;
    ToolModelFlag flag;
    bool program;
  };
  // UT520 and UT540 sit exactly on their minimums, UD900 is above its minimum, UT530A is checked
  // against an eight-digit entry, and UT530 has no entry. All five are accepted, and only UD900
  // leaves Program disabled.
  InstallUpdater("[CT]\nUT520=0100\nUD900=0200\nUT540=0105\nUT530A=00030000\n");
  for (const Case& c : {Case{0x0102, 0x0100, "UT520", ToolModelFlag::UT520, true},
                        Case{0x0103, 0x0201, "UD900", ToolModelFlag::UD900, false},
                        Case{0x0105, 0x0105, "UT540", ToolModelFlag::UT540, true},
                        Case{0x0107, 0x0003, "UT530A", ToolModelFlag::UT530A, true},
                        Case{0x0108, 0x0001, "UT530", ToolModelFlag::UT530, true}}) {
    ui.messages.clear();
    bench.productId = c.productId;
    bench.firmware = c.firmware;
    model->KelvraDevList1DeviceChange();
    // The expected version splits four hex digits in two: firmware 0x0105 prints as 0105 and is
    // logged as V01.05.
    char version[8];
    std::snprintf(version, sizeof version, "%04X", c.firmware);
    EXPECT_THAT(ui.Lines(),
                ElementsAre("I:Compatible device(s) detected",
                            "I:Configuration Tool '" + c.name + "' detected",
                            "I:Valid firmware version detected: V" + std::string(version, 2) + "." +
                                std::string(version + 2, 2)));
    EXPECT_TRUE(model->Tool().Is(c.flag));
    EXPECT_EQ(Enabled(UiAction::Program), c.program) << c.name;
    EXPECT_TRUE(Enabled(UiAction::Read));
    EXPECT_TRUE(Enabled(UiAction::ChipChoice));
    EXPECT_FALSE(Enabled(UiAction::FirmwareUpdate));
  }
  EXPECT_THAT(ui.boxes, IsEmpty());
}

TEST_F(ToolArrival, OldFirmwareOffersTheUpdaterAndStartsItOnYes) {
  InstallUpdater("[CT]\nUT540=0106\n");
  bench.firmware = 0x0105;
  Start(ModelStateBuilder().Tool(ToolModelFlag::UT520));
  // With Yes, the updater is started from its installed path, and Program, ChipChoice and
  // FirmwareUpdate all stay off.
  ui.answers = {BoxAnswer::Yes};
  model->KelvraDevList1DeviceChange();
  EXPECT_THAT(
      ui.Lines(),
      ElementsAre("I:Compatible device(s) detected", "I:Configuration Tool 'UT540' detected",
                  "E:USB Dongle firmware is outdated!", "I:Attempting to update firmware..."));
  EXPECT_THAT(ui.BoxTexts(), ElementsAre("The connected USB Dongle firmware is outdated!\n\n"
                                         "Do you want to update the firmware now?"));
  EXPECT_THAT(starter.started, ElementsAre((folder / "reflash" / "Kelvra Reflash").string()));
  EXPECT_TRUE(model->Tool().Is(ToolModelFlag::UT520)) << "a refused tool keeps the old flags";
  EXPECT_FALSE(Enabled(UiAction::Program));
  EXPECT_FALSE(Enabled(UiAction::ChipChoice));
  EXPECT_FALSE(Enabled(UiAction::FirmwareUpdate));
}

TEST_F(ToolArrival, OldFirmwareAnsweredNoLeavesTheUpdateButtonEnabled) {
  InstallUpdater("[CT]\nUT540=0106\n");
  // With No, nothing is started and the FirmwareUpdate action stays available for a later try.
  ui.answers = {BoxAnswer::No};
  model->KelvraDevList1DeviceChange();
  EXPECT_TRUE(starter.started.empty());
  EXPECT_TRUE(Enabled(UiAction::FirmwareUpdate));
}

TEST_F(ToolArrival, WithoutTheUpdaterEveryToolIsRefusedWithTheCheckError) {
  // No machine configuration is written, so no updater is found and the firmware version cannot be
  // checked.
  model->KelvraDevList1DeviceChange();
  EXPECT_THAT(ui.Lines(), ElementsAre("I:Compatible device(s) detected",
                                      "E:", "E:Error checking USB Dongle firmware version!", "E:"));
  EXPECT_EQ(ui.status, "Error checking firmware!");
  EXPECT_THAT(ui.BoxTexts(), ElementsAre("Error checking USB Dongle firmware version!\n"
                                         "Please reinstall the application or contact Kelvra "
                                         "for support."));
  EXPECT_FALSE(Enabled(UiAction::Read));
  EXPECT_FALSE(model->DoFirmwareUpdate());
  EXPECT_TRUE(starter.started.empty());
}

TEST_F(ToolArrival, UpdaterWithoutMinimumFileOrWithBadValueCannotCheck) {
  // The first pass has a non-hex digit. The second pass writes the file and then deletes it, so it
  // covers a missing minver.ini rather than an empty one.
  for (const std::string minver : {"[CT]\nUT540=01G5\n", ""}) {
    InstallUpdater(minver);
    if (minver.empty()) std::filesystem::remove(folder / "reflash" / "minver.ini");
    model->FindFirmwareUpdater();
    EXPECT_TRUE(model->UpdaterInstalled());
    EXPECT_FALSE(model->ChecksFirmwareVersion());
  }
}

TEST_F(ToolArrival, MinimumsDefaultAndUpdaterStartsOnDemand) {
  // An empty [CT] section leaves every tool at its default minimum, and firmware 0x0001 on the
  // UT530 meets it.
  InstallUpdater("[CT]\n");
  bench.productId = 0x0108;
  bench.firmware = 0x0001;
  model->KelvraDevList1DeviceChange();
  EXPECT_TRUE(model->Tool().Is(ToolModelFlag::UT530));
  EXPECT_TRUE(model->DoFirmwareUpdate());
  EXPECT_EQ(starter.started.size(), 1u);
}

TEST_F(ToolArrival, FailedVersionQueryGivesNoVerdict) {
  InstallUpdater("[CT]\n");
  // A scripted failure of the version query stops the arrival once the tool is named: there is no
  // verdict line, and Program is never set either way.
  bench.failures = {{"GetCTFWVersion", 3}};
  model->KelvraDevList1DeviceChange();
  EXPECT_THAT(ui.Lines(), ElementsAre("I:Compatible device(s) detected",
                                      "I:Configuration Tool 'UT540' detected"));
  EXPECT_FALSE(ui.enabled.contains(UiAction::Program));
}

TEST_F(ToolArrival, UT510IsRefusedWithoutBeingCalledCompatible) {
  InstallUpdater("[CT]\n");
  bench.productId = 0x0101;
  model->KelvraDevList1DeviceChange();
  EXPECT_THAT(ui.Lines(), ElementsAre("E:The UT510 is not supported by this application!"));
  EXPECT_THAT(ui.BoxTexts(), ElementsAre("The UT510 is not supported by this application!"));
  EXPECT_FALSE(Enabled(UiAction::ChipChoice));
}

TEST_F(ToolArrival, Kvr500ChipWithASmallToolDisablesProgramAndRead) {
  InstallUpdater("[CT]\n");
  // Product 0x0102 is the UT520 in the case table above, which is not among the tools the error
  // asks for.
  bench.productId = 0x0102;
  Start(ModelStateBuilder().FamilyFlag(editor::Family::None, true));
  model->KelvraDevList1DeviceChange();
  EXPECT_EQ(ui.Lines().back(), "E:Kelvra UT540 or UT530 or UT530A required for configuration");
  EXPECT_FALSE(Enabled(UiAction::Program));
  EXPECT_FALSE(Enabled(UiAction::Read));
}

TEST_F(ToolArrival, MachineConfigSectionMustMatchInLetterCase) {
  // The folder and file are right, but the section name differs only in letter case, and the
  // lookup does not accept it.
  Write(folder / "software.ini", "[kelvra_reflash]\nInstall_Dir=" + (folder / "reflash").string());
  Write(folder / "reflash" / "Kelvra Reflash", "");
  model->FindFirmwareUpdater();
  EXPECT_FALSE(model->UpdaterInstalled());
}

TEST_F(ToolArrival, ActivationRetriesBrokenSettingsAndClosingSwitchesEverythingOff) {
  // Updates=yes is not a number, so loading fails. The first activation still shows the selection,
  // the second returns false, and the error appears only once.
  std::filesystem::create_directories(folder / "Kelvra" / "Otpix");
  Write(folder / "Kelvra" / "Otpix" / "Otpix.ini", "[MainForm]\nUpdates=yes\n");
  EXPECT_TRUE(model->FormActivate(833));
  EXPECT_EQ(ui.selectionShown, 1);
  EXPECT_FALSE(model->FormActivate(833));
  EXPECT_THAT(ui.Lines(), ElementsAre("E:Error loading saved settings!"));  // once per run
  EXPECT_TRUE(model->SettingsUnread());  // the next activation reads again
  EXPECT_EQ(ui.selectionShown, 1);

  // A numeric value loads without any message, and -1 reads as dontShowUpdates set.
  Write(folder / "Kelvra" / "Otpix" / "Otpix.ini", "[MainForm]\nUpdates=-1\n");
  ui.messages.clear();
  static_cast<void>(model->FormActivate(833));
  EXPECT_THAT(ui.Lines(), IsEmpty());
  EXPECT_TRUE(model->Settings().dontShowUpdates);
  EXPECT_FALSE(model->SettingsUnread());

  // Closing writes the kept settings back, storing onlyMainUpdates false as 0 under Updates1, and
  // turns the tool's LED and power off.
  model->KeepSettings(
      {.dontShowUpdates = model->Settings().dontShowUpdates, .onlyMainUpdates = false});
  bench.led = toollink::TLedColor::lc530Green;
  bench.powered = true;
  model->FormClose();
  const auto saved = base::IniFile::Load(folder / "Kelvra" / "Otpix" / "Otpix.ini");
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->Value("MainForm", "Updates"), "-1");
  EXPECT_EQ(saved->Value("MainForm", "Updates1"), "0");
  EXPECT_EQ(bench.led, toollink::TLedColor::lcOff);
  EXPECT_FALSE(bench.powered);
}

}  // namespace
}  // namespace otpix::workflows::testing
