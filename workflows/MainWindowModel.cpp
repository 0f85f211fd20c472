#include "workflows/MainWindowModel.h"

#include "workflows/ConfigurationFiles.h"

namespace otpix::workflows {

MainWindowModel::MainWindowModel(WorkflowContext context)
    : editor(definition, context.ui, context.timer, *this),
      clickGuard(context.clock),
      localAppDataFolder(context.environment.DataFolder()),
      ctx_(context) {}

void MainWindowModel::SelectionApplied() {
  Outcome read = ReadButtonClick();  // the read shows its own ending
  if (!read.IsDone() && !failedSelectionRead_) failedSelectionRead_ = std::move(read);
}

Outcome MainWindowModel::ResetButtonClick() {
  if (clickGuard.IsSet()) return Busy();
  editor.Model().Reset();
  return Outcome::Done();
}

std::string MainWindowModel::CatalogueDeviceId() const {
  const int row = FKSCCfgData.FCfgIndex;
  if (row < 0 || static_cast<std::size_t>(row) >= FKSCCfgData.DevIDs.size()) return "0000";
  return FKSCCfgData.DevIDs[static_cast<std::size_t>(row)];
}

Outcome MainWindowModel::SaveConfiguration(const std::string& path) {
  return workflows::SaveConfiguration(editor, path, CatalogueDeviceId());
}

Outcome MainWindowModel::LoadConfiguration(const std::string& path) {
  return workflows::LoadConfiguration(editor, path, CatalogueDeviceId());
}

Outcome MainWindowModel::ExportOrder(const std::string& path, const std::string& date,
                                     const std::string& time) {
  return workflows::ExportOrder(editor, path, date, time, CatalogueDeviceId());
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
  SwitchToolOff();
}

void MainWindowModel::SwitchToolOff() {
  static_cast<void>(ctx_.tool.SetLED(toollink::TLedColor::lcOff));
  SwitchChipOff();
}

}  // namespace otpix::workflows
