#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace otpix::workflows {

// The two tick boxes of the updates window that the settings file keeps.
struct UserSettings {
  bool dontShowUpdates = false;  // "Don't show updates on startup"
  bool onlyMainUpdates = false;  // show the updates window at start only for the program itself
};

// The platform's text-to-Boolean rule: a number is true when not zero; the words True and False
// in any letter case; anything else is no Boolean.
std::optional<bool> ParseSettingsBoolean(std::string_view text);

// The settings file Otpix.ini in the user's local application-data folder, section MainForm.
class SettingsFile {
 public:
  explicit SettingsFile(const std::filesystem::path& localAppDataFolder);

  const std::filesystem::path& Path() const { return path_; }
  // Reads the tick boxes into settings (a value read before an error stays applied), or creates
  // the file with the window width when there is none. False on any error.
  [[nodiscard]] bool Load(UserSettings& settings, int windowWidth) const;
  // Writes both tick boxes ("-1" ticked, "0" not). False on any error.
  [[nodiscard]] bool Save(const UserSettings& settings) const;

 private:
  std::filesystem::path path_;
};

}  // namespace otpix::workflows
