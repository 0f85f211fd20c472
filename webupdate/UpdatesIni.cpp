/*
 * Reads and writes the updates.ini text that remembers downloaded installers by program name, in
 * the sections [Version], [Path] and [MD5]. ReadUpdatesIni parses the text with base::IniFile,
 * merges the three sections into one map entry per name, then drops any path that does not lie
 * under the Updates folder. WriteUpdatesIni writes the sections back, leaving out entries whose
 * name or values would not read back unchanged. IsInsideFolder judges paths by their names alone,
 * without touching the file system.
 */
#include "webupdate/UpdatesIni.h"

#include <algorithm>

#include "base/IniFile.h"
#include "base/Text.h"
#include "webupdate/VersionFile.h"

namespace otpix::webupdate {
namespace {

constexpr std::string_view kVersionSection = "Version";
constexpr std::string_view kPathSection = "Path";
constexpr std::string_view kDigestSection = "MD5";

}  // namespace

bool IsProgramName(std::string_view name) {
  // The comparison ignores letter case, so "Updates.INI" is refused as well.
  return IsPlainName(name) && !base::EqualIgnoringCase(name, kUpdatesIniName);
}

bool IsInsideFolder(const std::filesystem::path& path, const std::filesystem::path& folder) {
  if (!path.is_absolute() || !folder.is_absolute()) return false;
  // The parts of `path` are checked as given, not normalized, so "/u/a/../b" is refused even where
  // it would resolve inside the folder.
  for (const std::filesystem::path& part : path) {
    if (part == "." || part == "..") return false;
  }
  const std::filesystem::path base = folder.lexically_normal();
  // std::mismatch stops at the first part that differs; baseEnd reaches base.end() only when every
  // part of the folder begins `path`.
  auto [baseEnd, pathAt] = std::mismatch(base.begin(), base.end(), path.begin(), path.end());
  // A trailing separator of the folder shows as one empty last part.
  if (baseEnd != base.end() && !(std::next(baseEnd) == base.end() && baseEnd->empty())) {
    return false;
  }
  // A non-empty part must follow the folder's parts, so the folder itself, with or without a
  // trailing separator, is not inside.
  return std::any_of(pathAt, path.end(), [](const auto& part) { return !part.empty(); });
}

DownloadedInstallers ReadUpdatesIni(std::string_view text,
                                    const std::filesystem::path& updatesFolder,
                                    std::vector<std::string>& messages) {
  const base::IniFile file = base::IniFile::Parse(text);
  DownloadedInstallers installers;
  const auto readSection = [&](std::string_view section, std::string DownloadedInstaller::*field) {
    // A name found in any one section creates its entry, and fields from the other sections stay
    // empty; names that are not program names are skipped without a message.
    for (const std::string& name : file.Keys(section)) {
      if (IsProgramName(name)) installers[name].*field = file.Value(section, name).value_or("");
    }
  };
  readSection(kVersionSection, &DownloadedInstaller::version);
  readSection(kPathSection, &DownloadedInstaller::path);
  readSection(kDigestSection, &DownloadedInstaller::digest);
  // Only the path is cleared; the version and digest of that entry are kept.
  for (auto& [name, installer] : installers) {
    if (!installer.path.empty() && !IsInsideFolder(installer.path, updatesFolder)) {
      messages.push_back("updates.ini: the installer of " + name +
                         " lies outside the Updates folder and is ignored.");
      installer.path.clear();
    }
  }
  return installers;
}

std::string WriteUpdatesIni(const DownloadedInstallers& installers) {
  const auto writable = [](const auto& entry) {
    const auto& [name, installer] = entry;
    const auto oneLine = [](std::string_view value) {
      return value.find_first_of("\r\n") == std::string_view::npos && base::Trim(value) == value;
    };
    return IsProgramName(name) && oneLine(installer.version) && oneLine(installer.path) &&
           oneLine(installer.digest);
  };
  const auto writeSection = [&](std::string_view section, auto value) {
    std::string lines = "[" + std::string(section) + "]\n";
    for (const auto& entry : installers) {
      // An entry that fails the check is left out of every section, so all sections list the same
      // names.
      if (writable(entry)) lines += entry.first + "=" + value(entry.second) + "\n";
    }
    return lines;
  };
  std::string text =
      writeSection(kVersionSection, [](const DownloadedInstaller& i) { return i.version; }) + "\n" +
      writeSection(kPathSection, [](const DownloadedInstaller& i) { return i.path; });
  // Counted over every installer, including those that writable leaves out.
  const bool anyDigest = std::any_of(installers.begin(), installers.end(), [](const auto& entry) {
    return !entry.second.digest.empty();
  });
  if (anyDigest) {
    text +=
        "\n" + writeSection(kDigestSection, [](const DownloadedInstaller& i) { return i.digest; });
  }
  return text;
}

}  // namespace otpix::webupdate
