#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Clock.h"
#include "base/Environment.h"
#include "devicedata/Catalogue.h"
#include "devicedata/DeviceDefinition.h"
#include "devicedata/RamImage.h"
#include "editor/ConfigurationEditor.h"
#include "editor/Family.h"
#include "editor/Timer.h"
#include "workflows/ChipDriver.h"
#include "workflows/ClickGuard.h"
#include "workflows/FamilyDrivers.h"
#include "workflows/Outcome.h"
#include "workflows/ToolModel.h"
#include "workflows/ToolPort.h"
#include "workflows/UserSettings.h"
#include "workflows/WorkflowPorts.h"
#include "workflows/WorkflowUi.h"

namespace otpix::workflows {

// What the main window works with; all owned elsewhere and alive as long as the model.
struct WorkflowContext {
  WorkflowUi& ui;
  ToolPort& tool;
  DeviceComponents& components;
  base::Clock& clock;
  ProgramStarter& starter;
  editor::Timer& timer;                  // the fuse string entry's second run
  const base::Environment& environment;  // the settings folder and the machine INI file
};

// The main window's state and its chip workflows, free of any window toolkit. The Qt main
// window and the command line sit on it and talk to the user through WorkflowUi:
// - the tool list's device-change notice runs KelvraDevList1DeviceChange;
// - the selection window's choice runs ChooseDevice; its firmware button DoFirmwareUpdate;
// - buttons and menu entries run the ...Click handlers, the editor's own actions go to editor;
// - activation runs FormActivate, closing FormClose.
// Every workflow runs to its end before it returns with its outcome; all waits go through the
// clock.
class MainWindowModel : private editor::EditorEvents {
 public:
  explicit MainWindowModel(WorkflowContext context);
  MainWindowModel(const MainWindowModel&) = delete;
  MainWindowModel& operator=(const MainWindowModel&) = delete;

  // ---- Device selection -----------------------------------------------------------------
  // Device > Select Device...: shows the selection window, or with FSkipSelection performs the
  // selection of selectedDeviceName. Done once a chip's configuration is loaded (or the window
  // is shown).
  Outcome Selectdevice1Click();
  // The selection window's choice of a chip name.
  Outcome ChooseDevice(std::string_view name);
  // Prepares a second pass for another chip; the caller then runs Selectdevice1Click.
  void SwitchSelection(std::string_view name);
  void ClearFamilyFlags() { family = editor::Family::None; }

  // ---- Chip workflows -------------------------------------------------------------------
  // Each is refused while the click guard is set.
  Outcome ProgramButtonClick();
  Outcome ReadButtonClick();
  Outcome DuplicateChipConfiguration1Click();
  Outcome ShowDevIDClick();
  // "Reset Selection".
  Outcome ResetButtonClick();

  // ---- Files -------------------------------------------------------------------------------
  // File > Save..., File > Load... and "Export Order Details" for the chip version in use.
  Outcome SaveConfiguration(const std::string& path);
  Outcome LoadConfiguration(const std::string& path);
  // date and time as formatted for the user.
  Outcome ExportOrder(const std::string& path, const std::string& date, const std::string& time);
  // The device ID of the catalogue row in use, "0000" without one.
  [[nodiscard]] std::string CatalogueDeviceId() const;

  // ---- Chip connection -------------------------------------------------------------------
  // Puts the chip of the selected family into test mode (address searches included).
  toollink::ToolResult ConnectToChip();
  // Reads the chip's version word as four hex digits into deviceId ("0000" when not read).
  toollink::ToolResult ReadDeviceID(std::string& deviceId);
  toollink::ToolResult EnterRamTestMode();
  // Whether the chip with this device ID is still the one the selection was made for.
  [[nodiscard]] bool CheckSameChip(std::string_view deviceId);
  // Adds the failure to the message list and, during a Program run with a UT530/UT530A,
  // lights the tool red when asked to.
  void ReportFailure(std::string_view text, bool redLed);

  // ---- Tool arrival and firmware check ---------------------------------------------------
  void KelvraDevList1DeviceChange();
  void FindFirmwareUpdater();
  [[nodiscard]] bool DoFirmwareUpdate();
  // The firmware-update program counts as installed with the built-in minimum versions, so the
  // arrival check judges the tools' firmware (a simulated bench has no such program).
  void UseBuiltInFirmwareMinimums();
  // The firmware-update program was found, and its minimum versions let the arrival check judge
  // the tools' firmware.
  [[nodiscard]] bool UpdaterInstalled() const { return FUpdaterInstalled; }
  [[nodiscard]] bool ChecksFirmwareVersion() const { return FCheckVer; }
  // The read-only machine configuration that names the firmware-update program.
  [[nodiscard]] const std::filesystem::path& MachineConfigPath() const { return machineConfigPath; }

  // ---- Settings and closing ----------------------------------------------------------------
  // Every activation of the main window: the settings (until one read succeeds; a failure is
  // reported once) and, the first time, the selection window. True on the first activation, when
  // the window starts the automatic update check.
  bool FormActivate(int windowWidth);
  // Closing: the tick boxes are written (errors ignored), the light and the chip switched off.
  void FormClose();
  // The tool's light and the chip's supply switched off, as at closing (results ignored: nothing
  // is left to report them to).
  void SwitchToolOff();
  // The updates window's tick boxes: read at activation, written at closing.
  [[nodiscard]] const UserSettings& Settings() const { return settings; }
  void KeepSettings(const UserSettings& ticks) { settings = ticks; }
  // No settings read has succeeded yet: the next activation reads them again.
  [[nodiscard]] bool SettingsUnread() const { return FSetupFormIni; }
  // The per-user data folder the settings file lives under.
  [[nodiscard]] const std::filesystem::path& DataFolder() const { return localAppDataFolder; }

  // ---- What a front end shows ------------------------------------------------------------
  // The option panel, the fuse string box and the order: the editor's own actions go here.
  [[nodiscard]] editor::ConfigurationEditor& Editor() { return editor; }
  // The selected chip as shown above the options ("KSC420D").
  [[nodiscard]] const std::string& ChipDisplayName() const { return DisplayName; }
  // The device ID of the chip the last complete selection was made for ("0000" for chips that
  // report none); it stays when the selection window opens again after the selection.
  [[nodiscard]] const std::string& ChipDeviceId() const { return chipDeviceId_; }
  // The chip's own device ID has no catalogue row: the nearest catalogued version's row is in
  // use (CatalogueDeviceId).
  [[nodiscard]] bool UsesNearestVersion() const { return nearestVersion_; }
  // The name the last device selection selected by: the one chosen or, after a switch to the
  // chip really in the tool (on a question or by itself), the switch's; never refined by the
  // device ID (KSC424, not KSC424L).
  [[nodiscard]] const std::string& SelectedChip() const { return selectedChip_; }
  // The configuration codes the last Program Chip read from the chip: before it burned and
  // after (its last read-back); each empty when the workflow did not get that far.
  struct ProgrammingCodes {
    std::string before;
    std::string after;
  };
  [[nodiscard]] const ProgrammingCodes& LastProgramming() const { return lastProgramming_; }
  // The first read since the last device selection that an applied selection started (a fuse
  // string set, a configuration file loaded) and that did not read the chip; none while every
  // such read did. The window's user sees it fail before pressing Program.
  [[nodiscard]] const std::optional<Outcome>& FailedSelectionRead() const {
    return failedSelectionRead_;
  }
  // A workflow runs or has just ended: clicks are refused until the guard clears.
  [[nodiscard]] bool ClickGuardSet() const { return clickGuard.IsSet(); }

  // The family flag in force and its 48-bit group; Device > Select Device... sets them from the
  // chosen chip, a test that starts from a family sets them here.
  [[nodiscard]] editor::Family FamilyInForce() const { return family; }
  void SetFamilyFlags(editor::Family flag, bool kvr500) {
    family = flag;
    FKVR500 = kvr500;
  }
  // The name chosen in the selection window and the selection it led to: the device name, the
  // chip's code name, the configuration file of its version and the package it rules out.
  [[nodiscard]] const std::string& SelectedFileName() const { return selectedFileName; }
  [[nodiscard]] const std::string& SelectedDeviceName() const { return selectedDeviceName; }
  [[nodiscard]] const std::string& CodeName() const { return FCodeName; }
  [[nodiscard]] const std::string& FileName() const { return FFileName; }
  [[nodiscard]] const std::string& RemovedPackage() const { return FRmPackageName; }
  // The chip's version has no catalogue row and no nearest one is taken.
  [[nodiscard]] bool NoSupport() const { return FNoSupport; }
  // The option definition of the selected chip version.
  [[nodiscard]] const devicedata::TDeviceDefinition& Definition() const { return definition; }
  // The 32 fuse bits the last read of the identity fuses or of the chip gave.
  [[nodiscard]] const std::string& ReadFuseString() const { return FReadFuseString; }
  // The chip address the last address search found; empty when none is remembered. A test
  // starts from a remembered one.
  [[nodiscard]] const std::string& SelectedAddress() const { return FSelectedAddress; }
  void RememberAddress(std::string found) { FSelectedAddress = std::move(found); }
  // The tool model the last arrival accepted; a test starts from one without an arrival.
  [[nodiscard]] const ToolModelFlags& Tool() const { return toolFlags; }
  void AssumeTool(ToolModelFlag tool) { toolFlags.model = tool; }
  // A Program Chip run is going on; a test starts a failure report inside one.
  [[nodiscard]] bool Programming() const { return FIsProgramming; }
  void SetProgramming(bool running) { FIsProgramming = running; }
  // Another workflow has called the read workflow, which has not run yet.
  [[nodiscard]] bool WorkflowReadPending() const { return FTelRead; }
  // The value boxes of the last read, one per option; empty when none is shown.
  [[nodiscard]] const std::vector<ReadValueBox>& ReadValues() const { return readValues; }

 private:
  // ---- State -------------------------------------------------------------------------------
  editor::Family family = editor::Family::None;  // the family flag in force
  bool FKVR500 = false;
  std::string selectedDeviceName;
  std::string selectedFileName;  // the name chosen in the selection window
  bool FSkipSelection = false;
  std::string FCodeName;
  std::string DisplayName;
  bool FSwitch = false;
  bool FNoSupport = false;
  bool FLock = false;  // uncatalogued chip versions are refused instead of using the nearest row
  std::string FRmPackageName;
  int FRmPackageIndex = -1;
  bool FStartup = false;
  std::string FReadFuseString;
  std::string FFileName;
  std::string deviceId = "0000";  // the device ID the last pass read
  unsigned bestVersion = 0;
  PanelLayout panelLayout = PanelLayout::Normal;

  devicedata::TKSCCfgData FKSCCfgData;
  devicedata::TDeviceDefinition definition;
  editor::ConfigurationEditor editor;

  std::string FSelectedAddress;
  devicedata::RamImage HexFile{};
  ToolModelFlags toolFlags;
  TMinVer FMinVer;
  bool FUpdaterInstalled = false;
  bool FCheckVer = false;
  std::string FUpdaterPath;

  ClickGuard clickGuard;
  bool FIsProgramming = false;
  bool FPartRead = false;
  bool FTelRead = false;
  bool FFaultyIC = false;
  UserSettings settings;
  bool FSetupFormIni = true;
  bool FProgStart = true;
  std::filesystem::path localAppDataFolder;
  std::filesystem::path machineConfigPath;  // the read-only machine configuration
  std::vector<ReadValueBox> readValues;     // the value boxes of the last read

  // editor::EditorEvents: the window's notices pass through; an applied fuse string is shown
  // by the read workflow.
  void PanelRebuilt() override { ctx_.ui.PanelRebuilt(); }
  void SelectionApplied() override;
  void SpecialFrameChanged() override { ctx_.ui.SpecialFrameChanged(); }
  // The value boxes of the last read follow the new mode's selection; the chip is not touched.
  void ModeSwitched(bool simple) override;

  // The family table's row of the family in force; nullptr while no family flag is set.
  const FamilyRow* Row() const;
  // The drivers' row of the family in force; only while a family flag is set.
  const FamilyDriverRow& Drivers() const { return DriverRowOf(family); }
  ChipDriver& Component(DeviceInstance instance) { return ctx_.components.Component(instance); }
  editor::FamilyChoice Choice() const { return {family, FKVR500, selectedDeviceName}; }
  // Switches the chip's supply off; the result does not change any ending.
  void SwitchChipOff();
  // The same, then a 30 ms pause on a UT540.
  void SwitchChipOffAndSettle();
  // A step of a workflow: none while the workflow goes on, else how it ended.
  using Ending = std::optional<Outcome>;

  void Wait(int milliseconds) { ctx_.clock.SleepFor(std::chrono::milliseconds(milliseconds)); }
  void Info(std::string_view text) { ctx_.ui.AddMessage(text, MessageKind::Info); }
  void Error(std::string_view text) { ctx_.ui.AddMessage(text, MessageKind::Error); }
  BoxAnswer Box(BoxIcon icon, std::string_view text, BoxButtons buttons) {
    return ctx_.ui.ShowMessageBox(icon, text, buttons);
  }
  // A Yes/No warning that asks about kind; true when it is answered Yes.
  bool Ask(editor::QuestionKind kind, std::string_view text) {
    return ctx_.ui.AskQuestion(kind, BoxIcon::Warning, text, BoxButtons::YesNo) == BoxAnswer::Yes;
  }
  void Warn(std::string_view text) {
    static_cast<void>(Box(BoxIcon::Warning, text, BoxButtons::Ok));
  }
  // The text of a result code: the workflows' own codes, then the tool's table.
  std::string ErrorText(toollink::ToolResult code) const;
  void DisableMainActions();
  void SetChipChoice(bool enabled) { ctx_.ui.SetActionEnabled(UiAction::ChipChoice, enabled); }
  // Chips of the 48-bit group are configured through a UT540, UT530 or UT530A only.
  void RequireLargeToolForKvr500();
  // A workflow starts: wait window, click guard, one pass over pending events.
  void BeginWorkflow();
  // Every ending: the wait window closes and the click guard is re-armed.
  void EndWorkflow();
  // What a click while the click guard is set gets.
  static Outcome Busy();

  // Device selection parts.
  Outcome SelectionPass();
  Ending SelectionFindsCatalogueRow();
  Ending SelectionToolSupportsChip();
  Ending SelectionIdentityAccepts();
  Outcome SelectionLoadDefinition();
  // The workflow ends and the selection window opens again; returns ending.
  Outcome Reopen(Outcome ending);
  // A warning refuses the chip, then Reopen.
  Outcome RefuseAndReopen(std::string_view warning);
  Outcome SwitchTo(std::string_view name);
  Outcome AskToSelect(std::string_view chip);
  // Reads the fuses of the selected family into FReadFuseString's 32 bits; the ending after
  // reporting a failing read.
  Ending ReadIdentityFuses(std::uint32_t& fuses);

  // The chip workflows' shared parts.
  // Test mode, device ID and the same-chip check of Program and Read.
  Ending ConnectToTheSelectedChip();
  // Error line and warning with the code's text, chip off, end of the run.
  Outcome ReportToolError(toollink::ToolResult code);
  // Shows the chip's bits as the selection; the error that no selection shows them exactly, empty
  // when one does.
  std::string ShowChipBits(const std::string& chipBits);
  std::string DifferingBits(const std::string& chip, const std::string& shown) const;
  // Failure report with the red light, chip off, end of the run.
  Outcome Abort(std::string_view text);
  // Binary digits of the chip's fuses as the workflows show them: 48, 32 or 16.
  int FuseDigits() const;
  // The first (normal) or second (verify) read of the read workflow.
  toollink::ToolResult ReadChipBanks(std::span<std::uint8_t> banks, bool second);
  // Connects, reads the fuse banks twice (normal, then verify) and checks both reads agree.
  Ending ReadChipTwice();
  // The family's fuse string of the bits that option items cover.
  std::string ConfigurationCode(std::string_view bits) const;
  // One value box per option: the chip's choice, marked where the panel shows another; empty
  // when a read value matches no choice of its item.
  std::optional<std::vector<ReadValueBox>> ReadValuesOf(std::string_view bits) const;
  // The value boxes and the frame's read marks of FReadFuseString.
  void ShowReadValues(std::vector<ReadValueBox> values);
  // The burned options against the intended ones, item by item: allCorrect turns false where
  // they differ; false with allCorrect untouched when a pattern has no title.
  bool CompareOptions(std::string_view selected, std::string_view read, bool& allCorrect);

  toollink::ToolResult AddressSearch(TestModeEntry search);
  void CheckFirmware(std::string_view detected, ToolModelFlag flag, bool programEnabled,
                     std::uint32_t minimum);
  void ReportFirmwareCheckError();
  std::string UpdaterExecutable() const;
  void StartUpdater();

  WorkflowContext ctx_;
  bool settingsErrorShown_ = false;    // "Error loading saved settings!" is said once per run
  std::string chipDeviceId_ = "0000";  // the chip the last complete selection was made for
  bool nearestVersion_ = false;        // that selection uses the nearest catalogued version
  std::string selectedChip_;
  ProgrammingCodes lastProgramming_;
  std::optional<Outcome> failedSelectionRead_;
  int switchDepth_ = 0;  // nested switches of one selection
  // The last second pass loaded its definition: family flag, catalogue row and option list
  // belong to one chip. A pass that ended early leaves them mixed, and no chip is touched then.
  bool selectionComplete_ = false;
};

}  // namespace otpix::workflows
