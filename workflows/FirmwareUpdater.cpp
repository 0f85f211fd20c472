/*
 * Finds the firmware update program through the machine configuration, reads the minimum tool
 * firmware versions from the minver.ini file in its folder, and starts the program on request.
 * FindFirmwareUpdater sets FUpdaterInstalled, FUpdaterPath, FMinVer and FCheckVer.
 * DoFirmwareUpdate relies on FUpdaterInstalled and FCheckVer. DoFirmwareUpdate searches again only
 * while no updater is known, and it reports an error instead of starting the program when the
 * minimum versions could not be read.
 */
#include <charconv>
#include <filesystem>
#include <system_error>

#include "base/IniFile.h"
#include "workflows/ToolState.h"

namespace otpix::workflows {
namespace {

constexpr std::string_view kUpdaterSection = "Kelvra_Reflash";
constexpr std::string_view kUpdaterExecutable = "Kelvra Reflash";

// The whole text must be hexadecimal digits. "1A" gives 26, while "", "0x1A", "1A " or a value
// that overflows 32 bits all give nullopt.
std::optional<std::uint32_t> ParseHex32(std::string_view text) {
  std::uint32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
  if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The six minimum versions of minver.ini, or nullopt when a value is not hexadecimal.
std::optional<TMinVer> ReadMinimumVersions(const base::IniFile& file) {
  TMinVer versions;
  // A missing key falls back to "0" for the first four tools and "1" for UT530 and UT530A. A
  // single value that is not hexadecimal rejects the whole set, so a partly filled TMinVer is
  // never returned.
  const struct {
    std::string_view key;
    std::string_view fallback;
    std::uint32_t TMinVer::*field;
  } keys[] = {{"UT520", "0", &TMinVer::UT520}, {"UD900", "0", &TMinVer::UD900},
              {"UR900", "0", &TMinVer::UR900}, {"UT540", "0", &TMinVer::UT540},
              {"UT530", "1", &TMinVer::UT530}, {"UT530A", "1", &TMinVer::UT530A}};
  for (const auto& key : keys) {
    const std::string text = file.Value("CT", key.key).value_or(std::string(key.fallback));
    const auto value = ParseHex32(text);
    if (!value) return std::nullopt;
    versions.*key.field = *value;
  }
  return versions;
}

}  // namespace

void ToolState::FindFirmwareUpdater() {
  const base::Result<base::IniFile> machine = base::IniFile::Load(machineConfigPath);
  if (!machine) {
    FUpdaterInstalled = false;
  } else if (machine->HasSectionExactly(kUpdaterSection)) {
    FUpdaterPath = machine->Value(kUpdaterSection, "Install_Dir").value_or("");
    std::error_code error;
    FUpdaterInstalled = !FUpdaterPath.empty() &&
                        std::filesystem::is_regular_file(UpdaterExecutable(), error) && !error;
  }
  FCheckVer = false;
  if (!FUpdaterInstalled) return;
  const base::Result<base::IniFile> minimums =
      base::IniFile::Load(std::filesystem::path(FUpdaterPath) / "minver.ini");
  if (!minimums) return;
  if (const auto versions = ReadMinimumVersions(*minimums)) {
    FMinVer = *versions;
    FCheckVer = true;
  }
}

std::string ToolState::UpdaterExecutable() const {
  return (std::filesystem::path(FUpdaterPath) / kUpdaterExecutable).string();
}

void ToolState::StartUpdater() {
  Info("Attempting to update firmware...");
  if (!ctx_.starter.StartProgram(UpdaterExecutable(), {})) {
    Error("The firmware update program could not be started.");
  }
}

// Both flags are set without touching FMinVer, so the check uses whatever minimum versions FMinVer
// already holds.
void ToolState::UseBuiltInFirmwareMinimums() {
  FUpdaterInstalled = true;
  FCheckVer = true;
}

// An updater that was found but whose minver.ini could not be read still leads to the error
// report, not to a start.
bool ToolState::DoFirmwareUpdate() {
  if (!FUpdaterInstalled) FindFirmwareUpdater();
  if (!FCheckVer) {
    ReportFirmwareCheckError();
    return false;
  }
  StartUpdater();
  return true;
}

// Besides the message, the main actions and the chip choice are disabled, so the user cannot go on
// with an unchecked tool.
void ToolState::ReportFirmwareCheckError() {
  Error("");
  Error("Error checking USB Dongle firmware version!");
  Error("");
  DisableMainActions();
  SetChipChoice(false);
  static_cast<void>(Box(BoxIcon::Error,
                        "Error checking USB Dongle firmware version!\n"
                        "Please reinstall the application or contact Kelvra for support.",
                        BoxButtons::Ok));  // OK only
}

}  // namespace otpix::workflows
