/*
 * Handles a tool that has just arrived. CheckArrivedTool picks the current tool and, for a
 * supported model, runs CheckFirmware, which enables the main actions only for new enough firmware
 * and offers the updater otherwise. A product ID that is unknown or marked unsupported is returned
 * untouched, and RefuseUnsupportedModel refuses such a model. DisableMainActions shuts Program,
 * Read, Match and ShowDeviceId together.
 */
#include "workflows/ToolState.h"

namespace otpix::workflows {

ToolState::ToolState(const WorkflowContext& context, ClickGuard& guard, ToolModelFlags accepted)
    : WorkflowPart(context, guard), toolFlags(accepted) {}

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
  // The updater is searched for only until one is installed.
  if (!FUpdaterInstalled) FindFirmwareUpdater();
  ctx_.tool.ChooseCurrentTool();
  const std::uint16_t productId = ctx_.tool.ProductID();

  const families::ToolModelRow* model = families::FindToolModel(productId);
  // An unknown or unsupported model leaves the actions as they were and still returns its ID.
  if (model != nullptr && model->supported) {
    Info("Compatible device(s) detected");
    ctx_.ui.SetStatusLine("Compatible device(s) detected", StatusColour::Green);
    // With FCheckVer clear the firmware is not checked and no ID is returned.
    if (!FCheckVer) {
      ctx_.ui.SetStatusLine("Error checking firmware!", StatusColour::Red);
      ReportFirmwareCheckError();
      return std::nullopt;
    }
    CheckFirmware("Configuration Tool '" + std::string(model->name) + "' detected", model->flag,
                  model->programEnabled, FMinVer.Of(model->flag));
  }
  return productId;
}

void ToolState::RefuseUnsupportedModel(std::uint16_t productId) {
  const families::ToolModelRow* model = families::FindToolModel(productId);
  // Only a known model marked unsupported is refused; an unknown ID is ignored.
  if (model == nullptr || model->supported) return;
  DisableMainActions();
  SetChipChoice(false);
  const std::string refusal =
      "The " + std::string(model->name) + " is not supported by this application!";
  Error(refusal);
  static_cast<void>(Box(BoxIcon::Warning, refusal, BoxButtons::Ok));  // OK only
}

void ToolState::CheckFirmware(std::string_view detected, ToolModelFlag flag, bool programEnabled,
                              std::uint32_t minimum) {
  Info(detected);
  std::uint32_t version = 0;
  if (!ctx_.tool.GetCTFWVersion(version).Ok()) return;  // no verdict; the actions stay as they are
  // A version equal to the minimum passes.
  if (version >= minimum) {
    toolFlags.model = flag;
    SetChipChoice(true);
    // Program follows the model row, while every pass enables Read, Match and ShowDeviceId.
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
  // Without an updater the user is only warned; with one, declining leaves the firmware-update
  // action enabled for later.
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
  // A large tool re-enables Program only; Read keeps its state.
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
  // The LED result is ignored, so the chip is switched off in any case.
  static_cast<void>(ctx_.tool.SetLED(toollink::TLedColor::lcOff));
  SwitchChipOff();
}

}  // namespace otpix::workflows
