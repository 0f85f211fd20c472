#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "workflows/ToolModel.h"
#include "workflows/WorkflowPart.h"

namespace otpix::workflows {

// The tool the arrival check accepted and the firmware-update program whose minimum versions
// judge the tools' firmware.
class ToolState : private WorkflowPart {
 public:
  // accepted: the tool model a model starts with (none for a program that has just started).
  ToolState(const WorkflowContext& context, ClickGuard& guard, ToolModelFlags accepted);

  // A tool arrived or left: the current tool's model and firmware are checked. The current tool's
  // product ID, none when the check ended early (no compatible tool, firmware not judged).
  std::optional<std::uint16_t> CheckArrivedTool();
  // The UT510 is refused whenever it is the current tool.
  void RefuseUT510(std::uint16_t productId);
  // Chips of the 48-bit group are configured through a UT540, UT530 or UT530A only.
  void RequireLargeToolForKvr500();
  // The tool's light and the chip's supply switched off, as at closing (results ignored: nothing
  // is left to report them to).
  void SwitchToolOff();

  void FindFirmwareUpdater();
  [[nodiscard]] bool DoFirmwareUpdate();
  // The firmware-update program counts as installed with the built-in minimum versions.
  void UseBuiltInFirmwareMinimums();
  [[nodiscard]] bool UpdaterInstalled() const { return FUpdaterInstalled; }
  [[nodiscard]] bool ChecksFirmwareVersion() const { return FCheckVer; }
  [[nodiscard]] const std::filesystem::path& MachineConfigPath() const { return machineConfigPath; }
  [[nodiscard]] const ToolModelFlags& Flags() const { return toolFlags; }

 private:
  void DisableMainActions();
  void SetChipChoice(bool enabled) { ctx_.ui.SetActionEnabled(UiAction::ChipChoice, enabled); }
  void CheckFirmware(std::string_view detected, ToolModelFlag flag, bool programEnabled,
                     std::uint32_t minimum);
  void ReportFirmwareCheckError();
  std::string UpdaterExecutable() const;
  void StartUpdater();

  ToolModelFlags toolFlags;
  TMinVer FMinVer;
  bool FUpdaterInstalled = false;
  bool FCheckVer = false;
  std::string FUpdaterPath;
  std::filesystem::path machineConfigPath;  // the read-only machine configuration
};

}  // namespace otpix::workflows
