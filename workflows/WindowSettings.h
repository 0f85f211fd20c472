#pragma once

#include <filesystem>

#include "workflows/UserSettings.h"
#include "workflows/WorkflowPart.h"

namespace otpix::workflows {

// The main window's activations and the updates window's tick boxes, which the per-user settings
// file keeps from one run to the next.
class WindowSettings : private WorkflowPart {
 public:
  WindowSettings(const WorkflowContext& context, ClickGuard& guard);

  // Every activation: the settings (until one read succeeds; a failure is reported once) and,
  // the first time, the selection window. True on the first activation.
  bool Activate(int windowWidth);
  // The tick boxes are written; a settings file that cannot be written only loses them.
  void Save();

  [[nodiscard]] const UserSettings& Settings() const { return settings; }
  void KeepSettings(const UserSettings& ticks) { settings = ticks; }
  [[nodiscard]] bool SettingsUnread() const { return FSetupFormIni; }
  [[nodiscard]] const std::filesystem::path& DataFolder() const { return localAppDataFolder; }

 private:
  UserSettings settings;
  bool FSetupFormIni = true;
  bool FProgStart = true;
  bool settingsErrorShown_ = false;  // "Error loading saved settings!" is said once per run
  std::filesystem::path localAppDataFolder;
};

}  // namespace otpix::workflows
