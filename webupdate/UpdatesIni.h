#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace otpix::webupdate {

inline constexpr std::string_view kUpdatesIniName = "updates.ini";

// A RegName that may name a program's folder inside the Updates folder: a plain name that is not
// also the name of one of the folder's own files (updates.ini, letter case ignored).
bool IsProgramName(std::string_view name);

// An installer downloaded in an earlier run, as updates.ini remembers it.
struct DownloadedInstaller {
  std::string version{};  // section [Version], key RegName
  std::string path{};     // section [Path], key RegName
  std::string digest{};   // section [MD5], key RegName: the digest it was checked against

  bool operator==(const DownloadedInstaller&) const = default;
};

// By RegName.
using DownloadedInstallers = std::map<std::string, DownloadedInstaller, std::less<>>;

// Reads updates.ini. Only entries under a program name are kept, and a path is kept only when it
// lies inside `updatesFolder` (absolute, no ".." part); anything else is left out with a message.
DownloadedInstallers ReadUpdatesIni(std::string_view text,
                                    const std::filesystem::path& updatesFolder,
                                    std::vector<std::string>& messages);

// The text of updates.ini holding every entry that reads back as written: an entry under a name
// that is no program name, or with a value that has a line break or surrounding blanks, is left
// out. The [MD5] section is written only when some installer has a digest.
std::string WriteUpdatesIni(const DownloadedInstallers& installers);

// True when `path` names something below `folder`, judged on the names alone: both absolute,
// no "." or ".." part in `path`, and not the folder itself.
bool IsInsideFolder(const std::filesystem::path& path, const std::filesystem::path& folder);

}  // namespace otpix::webupdate
