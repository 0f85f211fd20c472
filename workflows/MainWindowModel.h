#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "devicedata/DeviceDefinition.h"
#include "editor/ConfigurationEditor.h"
#include "families/Family.h"
#include "workflows/ChipConnection.h"
#include "workflows/ChipOperations.h"
#include "workflows/ChipReadout.h"
#include "workflows/ChipSelection.h"
#include "workflows/ClickGuard.h"
#include "workflows/ModelStart.h"
#include "workflows/Outcome.h"
#include "workflows/ToolModel.h"
#include "workflows/ToolState.h"
#include "workflows/WindowSettings.h"
#include "workflows/WorkflowPart.h"
#include "workflows/WorkflowUi.h"

namespace otpix::workflows {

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
  // start: where the model begins; a program that has just started begins from nothing.
  explicit MainWindowModel(WorkflowContext context, const ModelStart& start = {});
  MainWindowModel(const MainWindowModel&) = delete;
  MainWindowModel& operator=(const MainWindowModel&) = delete;

  // ---- Device selection -----------------------------------------------------------------
  // Device > Select Device...: shows the selection window, or after the window's choice performs
  // the selection of the chosen chip. Done once a chip's configuration is loaded (or the window
  // is shown).
  Outcome Selectdevice1Click() { return selection_.Selectdevice1Click(); }
  // The selection window's choice of a chip name.
  Outcome ChooseDevice(std::string_view name) { return selection_.ChooseDevice(name); }

  // ---- Chip workflows -------------------------------------------------------------------
  // Each is refused while the click guard is set.
  Outcome ProgramButtonClick() { return chips_.ProgramButtonClick(); }
  Outcome ReadButtonClick() { return chips_.ReadButtonClick(); }
  Outcome DuplicateChipConfiguration1Click() { return chips_.DuplicateChipConfiguration1Click(); }
  Outcome ShowDevIDClick() { return chips_.ShowDevIDClick(); }
  // "Reset Selection".
  Outcome ResetButtonClick();

  // ---- Files -------------------------------------------------------------------------------
  // File > Save..., File > Load... and "Export Order Details" for the chip version in use.
  Outcome SaveConfiguration(const std::string& path);
  Outcome LoadConfiguration(const std::string& path);
  // date and time as formatted for the user.
  Outcome ExportOrder(const std::string& path, const std::string& date, const std::string& time);
  // The device ID of the catalogue row in use, "0000" without one.
  [[nodiscard]] std::string CatalogueDeviceId() const { return selection_.CatalogueDeviceId(); }

  // ---- Chip connection -------------------------------------------------------------------
  // Puts the chip of the selected family into test mode (address searches included).
  toollink::ToolResult ConnectToChip() {
    return connection_.ConnectToChip(selection_.FamilyInForce());
  }
  // Reads the chip's version word as four hex digits into deviceId ("0000" when not read).
  toollink::ToolResult ReadDeviceID(std::string& deviceId) {
    return connection_.ReadDeviceID(selection_.FamilyInForce(), deviceId);
  }
  toollink::ToolResult EnterRamTestMode() { return connection_.EnterRamTestMode(); }
  // Whether the chip with this device ID is still the one the selection was made for.
  [[nodiscard]] bool CheckSameChip(std::string_view deviceId) {
    return selection_.CheckSameChip(deviceId);
  }
  // Adds the failure to the message list and, during a Program run with a UT530/UT530A,
  // lights the tool red when asked to.
  void ReportFailure(std::string_view text, bool redLed) { chips_.ReportFailure(text, redLed); }

  // ---- Tool arrival and firmware check ---------------------------------------------------
  void KelvraDevList1DeviceChange();
  void FindFirmwareUpdater() { tool_.FindFirmwareUpdater(); }
  [[nodiscard]] bool DoFirmwareUpdate() { return tool_.DoFirmwareUpdate(); }
  // The firmware-update program counts as installed with the built-in minimum versions, so the
  // arrival check judges the tools' firmware (a simulated bench has no such program).
  void UseBuiltInFirmwareMinimums() { tool_.UseBuiltInFirmwareMinimums(); }
  // The firmware-update program was found, and its minimum versions let the arrival check judge
  // the tools' firmware.
  [[nodiscard]] bool UpdaterInstalled() const { return tool_.UpdaterInstalled(); }
  [[nodiscard]] bool ChecksFirmwareVersion() const { return tool_.ChecksFirmwareVersion(); }
  // The read-only machine configuration as it is now; empty when it cannot be read.
  [[nodiscard]] base::IniFile MachineSettings() const { return tool_.MachineSettings(); }

  // ---- Settings and closing ----------------------------------------------------------------
  // Every activation of the main window: the settings (until one read succeeds; a failure is
  // reported once) and, the first time, the selection window. True on the first activation, when
  // the window starts the automatic update check.
  bool FormActivate(int windowWidth);
  // Closing: the tick boxes are written (errors ignored), the light and the chip switched off.
  void FormClose();
  // The tool's light and the chip's supply switched off, as at closing (results ignored: nothing
  // is left to report them to).
  void SwitchToolOff() { tool_.SwitchToolOff(); }
  // The updates window's tick boxes: read at activation, written at closing.
  [[nodiscard]] const UserSettings& Settings() const { return settings_.Settings(); }
  void KeepSettings(const UserSettings& ticks) { settings_.KeepSettings(ticks); }
  // No settings read has succeeded yet: the next activation reads them again.
  [[nodiscard]] bool SettingsUnread() const { return settings_.SettingsUnread(); }
  // The per-user data folder the settings file lives under.
  [[nodiscard]] const std::filesystem::path& DataFolder() const { return settings_.DataFolder(); }

  // ---- What a front end shows ------------------------------------------------------------
  // The option panel, the fuse string box and the order: the editor's own actions go here.
  [[nodiscard]] editor::ConfigurationEditor& Editor() { return editor_; }
  // The selected chip as shown above the options ("KSC420D").
  [[nodiscard]] const std::string& ChipDisplayName() const { return selection_.ChipDisplayName(); }
  // The device ID of the chip the last complete selection was made for ("0000" for chips that
  // report none); it stays when the selection window opens again after the selection.
  [[nodiscard]] const std::string& ChipDeviceId() const { return selection_.ChipDeviceId(); }
  // The chip's own device ID has no catalogue row: the nearest catalogued version's row is in
  // use (CatalogueDeviceId).
  [[nodiscard]] bool UsesNearestVersion() const { return selection_.UsesNearestVersion(); }
  // The name the last device selection selected by: the one chosen or, after a switch to the
  // chip really in the tool (on a question or by itself), the switch's; never refined by the
  // device ID (KSC424, not KSC424L).
  [[nodiscard]] const std::string& SelectedChip() const { return selection_.SelectedChip(); }
  // The configuration codes the last Program Chip read from the chip: before it burned and
  // after (its last read-back); each empty when the workflow did not get that far.
  using ProgrammingCodes = workflows::ProgrammingCodes;
  [[nodiscard]] const ProgrammingCodes& LastProgramming() const { return chips_.LastProgramming(); }
  // The first read since the last device selection that an applied selection started (a fuse
  // string set, a configuration file loaded) and that did not read the chip; none while every
  // such read did. The window's user sees it fail before pressing Program.
  [[nodiscard]] const std::optional<Outcome>& FailedSelectionRead() const {
    return selection_.FailedSelectionRead();
  }
  // A workflow runs or has just ended: clicks are refused until the guard clears.
  [[nodiscard]] bool ClickGuardSet() const { return clickGuard_.IsSet(); }

  // The family flag in force; Device > Select Device... sets it from the chosen chip.
  [[nodiscard]] families::Family FamilyInForce() const { return selection_.FamilyInForce(); }
  // The name chosen in the selection window and the selection it led to: the device name, the
  // chip's code name, the configuration file of its version and the package it rules out.
  [[nodiscard]] const std::string& SelectedFileName() const {
    return selection_.SelectedFileName();
  }
  [[nodiscard]] const std::string& SelectedDeviceName() const {
    return selection_.SelectedDeviceName();
  }
  [[nodiscard]] const std::string& CodeName() const { return selection_.CodeName(); }
  [[nodiscard]] const std::string& FileName() const { return selection_.FileName(); }
  [[nodiscard]] const std::string& RemovedPackage() const { return selection_.RemovedPackage(); }
  // The chip's version has no catalogue row and no nearest one is taken.
  [[nodiscard]] bool NoSupport() const { return selection_.NoSupport(); }
  // The option definition of the selected chip version.
  [[nodiscard]] const devicedata::TDeviceDefinition& Definition() const { return definition_; }
  // The 32 fuse bits the last read of the identity fuses or of the chip gave.
  [[nodiscard]] const std::string& ReadFuseString() const { return readout_.fuseBits; }
  // The chip address the last address search found; empty when none is remembered.
  [[nodiscard]] const std::string& SelectedAddress() const { return connection_.SelectedAddress(); }
  // The tool model the last arrival accepted.
  [[nodiscard]] const ToolModelFlags& Tool() const { return tool_.Flags(); }
  // A Program Chip run is going on.
  [[nodiscard]] bool Programming() const { return chips_.Programming(); }
  // Another workflow has called the read workflow, which has not run yet.
  [[nodiscard]] bool WorkflowReadPending() const { return chips_.WorkflowReadPending(); }
  // The value boxes of the last read, one per option; empty when none is shown.
  [[nodiscard]] const std::vector<ReadValueBox>& ReadValues() const { return readout_.values; }

 private:
  // editor::EditorEvents: the window's notices pass through; an applied fuse string is shown
  // by the read workflow.
  void PanelRebuilt() override { ctx_.ui.PanelRebuilt(); }
  void SelectionApplied() override;
  void SpecialFrameChanged() override { ctx_.ui.SpecialFrameChanged(); }
  void ModeSwitched(bool simple) override { chips_.ModeSwitched(simple); }

  WorkflowContext ctx_;
  ClickGuard clickGuard_;
  devicedata::TDeviceDefinition definition_;
  editor::ConfigurationEditor editor_;
  ChipReadout readout_;
  WindowSettings settings_;
  ToolState tool_;
  ChipConnection connection_;
  ChipSelection selection_;
  ChipOperations chips_;
};

}  // namespace otpix::workflows
