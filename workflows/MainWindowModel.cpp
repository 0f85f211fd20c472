#include "workflows/MainWindowModel.h"

namespace otpix::workflows {

MainWindowModel::MainWindowModel(WorkflowContext context)
    : machineConfigPath(context.environment.MachineIniPath()),
      localAppDataFolder(context.environment.DataFolder()),
      editor(definition, context.ui, context.timer, *this),
      clickGuard(context.clock),
      ctx_(context) {}

void MainWindowModel::ResetButtonClick() {
  if (clickGuard.IsSet()) return;  // a workflow runs or has just ended
  editor.Model().Reset();
}

bool MainWindowModel::FormActivate(int windowWidth) {
  if (FSetupFormIni) {
    if (SettingsFile(localAppDataFolder).Load(settings, windowWidth)) {
      FSetupFormIni = false;
    } else if (!settingsErrorShown_) {
      // Tried again at every activation, but said once: a window that is switched to often
      // would otherwise fill its message list with the same line.
      settingsErrorShown_ = true;
      Error("Error loading saved settings!");
    }
  }
  FPartRead = false;
  const bool first = FProgStart;
  FProgStart = false;
  if (first) ctx_.ui.ShowSelectionWindow();
  FStartup = false;
  return first;
}

void MainWindowModel::FormClose() {
  // The program ends either way; a settings file that cannot be written only loses the ticks.
  static_cast<void>(SettingsFile(localAppDataFolder).Save(settings));
  static_cast<void>(ctx_.tool.SetLED(toollink::TLedColor::lcOff));  // nothing left to report to
  SwitchChipOff();
}

}  // namespace otpix::workflows
