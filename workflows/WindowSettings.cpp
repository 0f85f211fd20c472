#include "workflows/WindowSettings.h"

namespace otpix::workflows {

WindowSettings::WindowSettings(const WorkflowContext& context, ClickGuard& guard)
    : WorkflowPart(context, guard), localAppDataFolder(context.environment.DataFolder()) {}

bool WindowSettings::Activate(int windowWidth) {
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
  const bool first = FProgStart;
  FProgStart = false;
  if (first) ctx_.ui.ShowSelectionWindow();
  return first;
}

void WindowSettings::Save() {
  // The program ends either way; a settings file that cannot be written only loses the ticks.
  static_cast<void>(SettingsFile(localAppDataFolder).Save(settings));
}

}  // namespace otpix::workflows
