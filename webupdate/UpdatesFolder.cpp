#include "webupdate/UpdatesFolder.h"

namespace otpix::webupdate {

DownloadedInstallers UpdatesFolder::Load(UpdateFiles& files,
                                         std::vector<std::string>& messages) const {
  const std::optional<std::string> text = files.ReadText(IniFile());
  if (!text) return {};
  return ReadUpdatesIni(*text, folder_, messages);
}

bool UpdatesFolder::Remember(UpdateFiles& files, const std::string& regName,
                             const DownloadedInstaller& installer, std::string& error) const {
  std::vector<std::string> ignored;
  DownloadedInstallers installers = Load(files, ignored);
  installers[regName] = installer;
  return files.CreateFolder(folder_, error) &&
         files.WriteText(IniFile(), WriteUpdatesIni(installers), error);
}

std::optional<std::filesystem::path> UpdatesFolder::ResolveInstaller(
    UpdateFiles& files, const std::filesystem::path& path) const {
  const std::optional<std::filesystem::path> folder = files.ResolveFolder(folder_);
  const std::optional<std::filesystem::path> installer = files.ResolveRegularFile(path);
  if (!folder || !installer || !IsInsideFolder(*installer, *folder)) return std::nullopt;
  return installer;
}

}  // namespace otpix::webupdate
