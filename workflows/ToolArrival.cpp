#include <array>

#include "toollink/ToolIdentity.h"
#include "workflows/ToolState.h"

namespace otpix::workflows {
namespace {

// The tool models the program names, with their firmware minimum and Program button.
struct ToolModelRow {
  std::uint16_t productId;
  std::string_view detected;
  ToolModelFlag flag;
  bool programEnabled;
  std::uint32_t (*minimum)(const TMinVer&);
};

const std::array kToolModels{
    ToolModelRow{toollink::UT520ProductID, "Configuration Tool 'UT520' detected",
                 ToolModelFlag::UT520, true, [](const TMinVer& v) { return v.UT520; }},
    ToolModelRow{toollink::UD900ProductID, "Configuration Tool 'UD900' detected",
                 ToolModelFlag::UD900, false, [](const TMinVer& v) { return v.UD900; }},
    ToolModelRow{toollink::UT540ProductID, "Configuration Tool 'UT540' detected",
                 ToolModelFlag::UT540, true, [](const TMinVer& v) { return v.UT540; }},
    // Only the upper half of the UT530A value is compared (as the firmware program writes it).
    ToolModelRow{toollink::UT530AProductID, "Configuration Tool 'UT530A' detected",
                 ToolModelFlag::UT530A, true, [](const TMinVer& v) { return v.UT530A >> 16; }},
    ToolModelRow{toollink::UT530ProductID, "Configuration Tool 'UT530' detected",
                 ToolModelFlag::UT530, true, [](const TMinVer& v) { return v.UT530; }},
};

}  // namespace

ToolState::ToolState(const WorkflowContext& context, ClickGuard& guard, ToolModelFlags accepted)
    : WorkflowPart(context, guard),
      toolFlags(accepted),
      machineConfigPath(context.environment.MachineIniPath()) {}

void ToolState::DisableMainActions() {
  for (const UiAction action :
       {UiAction::Program, UiAction::Read, UiAction::Match, UiAction::ShowDeviceId}) {
    ctx_.ui.SetActionEnabled(action, false);
  }
}

std::optional<std::uint16_t> ToolState::CheckArrivedTool() {
  if (!ctx_.tool.AnyAcceptedTool()) {
    DisableMainActions();
    SetChipChoice(false);
    ctx_.ui.SetStatusLine("No compatible device(s) connected!", StatusColour::Red);
    Error("No compatible device(s) connected!");
    return std::nullopt;
  }
  if (!FUpdaterInstalled) FindFirmwareUpdater();
  ctx_.tool.ChooseCurrentTool();
  const std::uint16_t productId = ctx_.tool.ProductID();

  const auto model = std::ranges::find(kToolModels, productId, &ToolModelRow::productId);
  if (model != kToolModels.end()) {
    Info("Compatible device(s) detected");
    ctx_.ui.SetStatusLine("Compatible device(s) detected", StatusColour::Green);
    if (!FCheckVer) {
      ctx_.ui.SetStatusLine("Error checking firmware!", StatusColour::Red);
      ReportFirmwareCheckError();
      return std::nullopt;
    }
    CheckFirmware(model->detected, model->flag, model->programEnabled, model->minimum(FMinVer));
  }
  return productId;
}

void ToolState::RefuseUT510(std::uint16_t productId) {
  if (productId == toollink::UT510ProductID) {
    DisableMainActions();
    SetChipChoice(false);
    Error("The UT510 is not supported by this application!");
    static_cast<void>(Box(BoxIcon::Warning, "The UT510 is not supported by this application!",
                          BoxButtons::Ok));  // OK only
  }
}

void ToolState::CheckFirmware(std::string_view detected, ToolModelFlag flag, bool programEnabled,
                              std::uint32_t minimum) {
  Info(detected);
  std::uint32_t version = 0;
  if (!ctx_.tool.GetCTFWVersion(version).Ok()) return;  // no verdict; the actions stay as they are
  if (version >= minimum) {
    toolFlags.model = flag;
    SetChipChoice(true);
    ctx_.ui.SetActionEnabled(UiAction::Program, programEnabled);
    for (const UiAction action : {UiAction::Read, UiAction::Match, UiAction::ShowDeviceId}) {
      ctx_.ui.SetActionEnabled(action, true);
    }
    ctx_.ui.SetActionEnabled(UiAction::FirmwareUpdate, false);
    Info("Valid firmware version detected: " + FirmwareVersionText(version));
    return;
  }
  Error("USB Dongle firmware is outdated!");
  DisableMainActions();
  SetChipChoice(false);
  if (!FUpdaterInstalled) {
    static_cast<void>(
        Box(BoxIcon::Warning, "The connected USB Dongle firmware is outdated!", BoxButtons::Ok));
    return;
  }
  if (Ask(editor::QuestionKind::Firmware,
          "The connected USB Dongle firmware is outdated!\n\n"
          "Do you want to update the firmware now?")) {
    ctx_.ui.SetActionEnabled(UiAction::FirmwareUpdate, false);
    StartUpdater();
  } else {
    ctx_.ui.SetActionEnabled(UiAction::FirmwareUpdate, true);
  }
}

void ToolState::RequireLargeToolForKvr500() {
  if (toolFlags.IsLargeTool()) {
    ctx_.ui.SetActionEnabled(UiAction::Program, true);
    return;
  }
  ctx_.ui.SetActionEnabled(UiAction::Read, false);
  ctx_.ui.SetActionEnabled(UiAction::Program, false);
  Error("Kelvra UT540 or UT530 or UT530A required for configuration");
  static_cast<void>(Box(BoxIcon::Warning,
                        "The Kelvra UT540 or UT530 or UT530A is required to configure this device "
                        "correctly!",
                        BoxButtons::Ok));  // OK only
}

void ToolState::SwitchToolOff() {
  static_cast<void>(ctx_.tool.SetLED(toollink::TLedColor::lcOff));
  SwitchChipOff();
}

}  // namespace otpix::workflows
