#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/Family.h"
#include "toollink/Clock.h"
#include "workflows/ChipDriver.h"
#include "workflows/ClickGuard.h"
#include "workflows/FamilyWorkflowTable.h"
#include "workflows/RamImage.h"
#include "workflows/ToolModel.h"
#include "workflows/ToolPort.h"
#include "workflows/WorkflowPorts.h"
#include "workflows/WorkflowUi.h"

namespace otpix::workflows {

// $KELVRA_SOFTWARE_INI, else /etc/kelvra/software.ini.
std::filesystem::path MachineConfigPath();

// What the main window works with; all owned elsewhere and alive as long as the model.
struct WorkflowContext {
  WorkflowUi& ui;
  ToolPort& tool;
  DeviceComponents& components;
  toollink::Clock& clock;
  ProgramStarter& starter;
};

// The main window's state and its chip workflows, free of any window toolkit. The Qt main
// window and the command line sit on it and talk to the user through WorkflowUi.
class MainWindowModel {
 public:
  explicit MainWindowModel(WorkflowContext context);

  // ---- Chip connection -------------------------------------------------------------------
  // Puts the chip of the selected family into test mode (address searches included).
  [[nodiscard]] std::uint16_t ConnectToChip();
  // Reads the chip's version word as four hex digits into deviceId ("0000" when not read).
  [[nodiscard]] std::uint16_t ReadDeviceID(std::string& deviceId);
  [[nodiscard]] std::uint16_t EnterRamTestMode();
  // Adds the failure to the message list and, during a Program run with a UT530/UT530A,
  // lights the tool red when asked to.
  void ReportFailure(std::string_view text, bool redLed);

  // ---- Tool arrival and firmware check ---------------------------------------------------
  void KelvraDevList1DeviceChange();
  void FindFirmwareUpdater();
  [[nodiscard]] bool DoFirmwareUpdate();
  // The read-only machine configuration that names the firmware-update program.
  std::filesystem::path machineConfigPath = MachineConfigPath();

  // ---- State -------------------------------------------------------------------------------
  editor::Family family = editor::Family::None;  // the family flag in force
  bool FKVR500 = false;
  std::string FSelectedAddress;
  RamImage HexFile{};
  ToolModelFlags toolFlags;
  TMinVer FMinVer;
  bool FUpdaterInstalled = false;
  bool FCheckVer = false;
  std::string FUpdaterPath;
  bool FIsProgramming = false;
  ClickGuard clickGuard;

 protected:
  const FamilyWorkflowRow* Row() const;
  ChipDriver& Component(DeviceInstance instance) { return ctx_.components.Component(instance); }
  // Switches the chip's supply off; the result does not change any ending.
  void SwitchChipOff();
  // The same, then a 30 ms pause on a UT540.
  void SwitchChipOffAndSettle();
  void Wait(std::chrono::milliseconds duration) { ctx_.clock.SleepFor(duration); }
  void Info(std::string_view text) { ctx_.ui.AddMessage(text, MessageKind::Info); }
  void Error(std::string_view text) { ctx_.ui.AddMessage(text, MessageKind::Error); }
  BoxAnswer Box(BoxIcon icon, std::string_view text, BoxButtons buttons) {
    return ctx_.ui.ShowMessageBox(icon, text, buttons);
  }
  // The text of a result code: the workflows' own codes, then the tool's table.
  std::string ErrorText(std::uint16_t code) const;
  void DisableMainActions();
  // Chips of the 48-bit group are configured through a UT540, UT530 or UT530A only.
  void RequireLargeToolForKvr500();
  void SetChipChoice(bool enabled) { ctx_.ui.SetActionEnabled(UiAction::ChipChoice, enabled); }

  WorkflowContext ctx_;

 private:
  std::uint16_t AddressSearch(TestModeEntry search);
  std::uint16_t SearchAttempt(TestModeEntry search);
  void CheckFirmware(std::string_view detected, ToolModelFlag flag, bool programEnabled,
                     std::uint32_t minimum);
  void ReportFirmwareCheckError();
  std::string UpdaterExecutable() const;
  void StartUpdater();
};

}  // namespace otpix::workflows
