#include "webupdate/UpdatesIni.h"

#include <algorithm>

#include "webupdate/Text.h"
#include "webupdate/VersionFile.h"

namespace otpix::webupdate {
namespace {

constexpr std::string_view kVersionSection = "Version";
constexpr std::string_view kPathSection = "Path";
constexpr std::string_view kDigestSection = "MD5";

}  // namespace

bool IsInsideFolder(const std::filesystem::path& path, const std::filesystem::path& folder) {
  if (!path.is_absolute() || !folder.is_absolute()) return false;
  for (const std::filesystem::path& part : path) {
    if (part == "." || part == "..") return false;
  }
  const std::filesystem::path base = folder.lexically_normal();
  auto [baseEnd, pathAt] = std::mismatch(base.begin(), base.end(), path.begin(), path.end());
  // A trailing separator of the folder shows as one empty last part.
  if (baseEnd != base.end() && !(std::next(baseEnd) == base.end() && baseEnd->empty())) {
    return false;
  }
  return std::any_of(pathAt, path.end(), [](const auto& part) { return !part.empty(); });
}

DownloadedInstallers ReadUpdatesIni(std::string_view text,
                                    const std::filesystem::path& updatesFolder,
                                    std::vector<std::string>& messages) {
  DownloadedInstallers installers;
  std::string_view section;
  while (!text.empty()) {
    const std::size_t lineEnd = text.find('\n');
    const std::string_view line = TrimBlanks(text.substr(0, lineEnd));
    text.remove_prefix(lineEnd == std::string_view::npos ? text.size() : lineEnd + 1);
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
      section = TrimBlanks(line.substr(1, line.size() - 2));
      continue;
    }
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    const std::string_view name = TrimBlanks(line.substr(0, equals));
    const std::string_view value = TrimBlanks(line.substr(equals + 1));
    if (!IsPlainName(name)) continue;
    if (EqualIgnoringCase(section, kVersionSection)) {
      installers[std::string(name)].version = value;
    } else if (EqualIgnoringCase(section, kPathSection)) {
      installers[std::string(name)].path = value;
    } else if (EqualIgnoringCase(section, kDigestSection)) {
      installers[std::string(name)].digest = value;
    }
  }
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
      return value.find_first_of("\r\n") == std::string_view::npos && TrimBlanks(value) == value;
    };
    return IsPlainName(name) && oneLine(installer.version) && oneLine(installer.path) &&
           oneLine(installer.digest);
  };
  const auto writeSection = [&](std::string_view section, auto value) {
    std::string lines = "[" + std::string(section) + "]\n";
    for (const auto& entry : installers) {
      if (writable(entry)) lines += entry.first + "=" + value(entry.second) + "\n";
    }
    return lines;
  };
  std::string text =
      writeSection(kVersionSection, [](const DownloadedInstaller& i) { return i.version; }) + "\n" +
      writeSection(kPathSection, [](const DownloadedInstaller& i) { return i.path; });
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
