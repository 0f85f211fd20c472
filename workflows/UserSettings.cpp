/*
 * Reads and writes the updates window's two tick boxes in an INI file, section MainForm, parsing
 * stored values with the text-to-Boolean rule. Load first creates the folder; when the file is
 * missing it writes a new file holding only the window width and leaves settings untouched. Save
 * starts from the existing file, when it loads, so its other keys survive, then overwrites both
 * tick keys.
 */
#include "workflows/UserSettings.h"

#include <charconv>
#include <string>
#include <system_error>

#include "base/IniFile.h"
#include "base/Text.h"

namespace otpix::workflows {
namespace {

constexpr std::string_view kSection = "MainForm";

const char* TickText(bool ticked) {
  return ticked ? "-1" : "0";
}

}  // namespace

std::optional<bool> ParseSettingsBoolean(std::string_view text) {
  if (base::EqualIgnoringCase(text, "true")) return true;
  if (base::EqualIgnoringCase(text, "false")) return false;
  long long number = 0;
  const char* end = text.data() + text.size();
  // A leading plus is dropped because from_chars refuses it; end was taken before this, so a lone
  // "+" leaves text empty and is refused.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  const auto [stop, error] = std::from_chars(text.data(), end, number);
  // stop must reach end: "12a" parses 12 but is refused.
  if (text.empty() || error != std::errc{} || stop != end) return std::nullopt;
  return number != 0;
}

SettingsFile::SettingsFile(const std::filesystem::path& localAppDataFolder)
    : path_(localAppDataFolder / "Kelvra" / "Otpix" / "Otpix.ini") {}

bool SettingsFile::Load(UserSettings& settings, int windowWidth) const {
  std::error_code error;
  std::filesystem::create_directories(path_.parent_path(), error);
  if (error) return false;
  if (!std::filesystem::exists(path_, error)) {
    if (error) return false;
    base::IniFile created;
    created.SetValue(kSection, "Width", std::to_string(windowWidth));
    return created.Save(path_).Ok();
  }
  const base::Result<base::IniFile> file = base::IniFile::Load(path_);
  if (!file) return false;
  // A missing key reads as "0" (unticked), while Updates1 below defaults to "-1" (ticked).
  const auto dontShow = ParseSettingsBoolean(file->Value(kSection, "Updates").value_or("0"));
  if (!dontShow) return false;
  settings.dontShowUpdates = *dontShow;
  const auto onlyMain = ParseSettingsBoolean(file->Value(kSection, "Updates1").value_or("-1"));
  if (!onlyMain) return false;
  settings.onlyMainUpdates = *onlyMain;
  return true;
}

bool SettingsFile::Save(const UserSettings& settings) const {
  base::Result<base::IniFile> loaded = base::IniFile::Load(path_);
  base::IniFile file = loaded ? std::move(loaded).Value() : base::IniFile{};
  file.SetValue(kSection, "Updates", TickText(settings.dontShowUpdates));
  file.SetValue(kSection, "Updates1", TickText(settings.onlyMainUpdates));
  return file.Save(path_).Ok();
}

}  // namespace otpix::workflows
