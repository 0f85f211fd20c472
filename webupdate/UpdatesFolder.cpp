#include "webupdate/UpdatesFolder.h"

namespace otpix::webupdate {
namespace {

// Work folders are named this and a few random characters.
constexpr std::string_view kWorkFolderPrefix = ".download-";

}  // namespace

DownloadedInstallers UpdatesFolder::Load(UpdateFiles& files,
                                         std::vector<std::string>& messages) const {
  const std::optional<std::string> text = files.ReadText(IniFile());
  if (!text) return {};
  return ReadUpdatesIni(*text, folder_, messages);
}

bool UpdatesFolder::Change(UpdateFiles& files,
                           const std::function<void(DownloadedInstallers&)>& change,
                           std::string& error) const {
  if (!files.CreateFolder(folder_, error)) return false;
  const std::unique_ptr<HeldLock> lock = files.LockFolder(folder_, true, error);
  if (!lock) return false;
  std::vector<std::string> ignored;
  DownloadedInstallers installers = Load(files, ignored);
  change(installers);
  return files.WriteText(IniFile(), WriteUpdatesIni(installers), error);
}

bool UpdatesFolder::Remember(UpdateFiles& files, const std::string& regName,
                             const DownloadedInstaller& installer, std::string& error) const {
  return Change(
      files, [&](DownloadedInstallers& installers) { installers[regName] = installer; }, error);
}

bool UpdatesFolder::Forget(UpdateFiles& files, const std::string& regName,
                           std::string& error) const {
  return Change(
      files, [&](DownloadedInstallers& installers) { installers.erase(regName); }, error);
}

std::optional<std::filesystem::path> UpdatesFolder::ResolveInstaller(
    UpdateFiles& files, const std::filesystem::path& path) const {
  const std::optional<std::filesystem::path> folder = files.ResolveFolder(folder_);
  const std::optional<std::filesystem::path> installer = files.ResolveRegularFile(path);
  if (!folder || !installer || !IsInsideFolder(*installer, *folder)) return std::nullopt;
  return installer;
}

std::optional<WorkFolder> UpdatesFolder::CreateWorkFolder(UpdateFiles& files,
                                                          std::string_view regName,
                                                          std::string& error) const {
  const std::filesystem::path programFolder = ProgramFolder(regName);
  if (!files.CreateFolder(programFolder, error)) return std::nullopt;
  // Made and locked in one step under the folder's lock, so a sweep never finds it unlocked.
  const std::unique_ptr<HeldLock> sweeps = files.LockFolder(folder_, true, error);
  if (!sweeps) return std::nullopt;
  std::optional<std::filesystem::path> path =
      files.CreatePrivateFolder(programFolder, kWorkFolderPrefix, error);
  if (!path) return std::nullopt;
  std::unique_ptr<HeldLock> lock = files.LockFolder(*path, false, error);
  if (!lock) {
    files.RemoveAll(*path);
    if (error.empty()) error = "Cannot lock the folder " + path->string() + ".";
    return std::nullopt;
  }
  return WorkFolder{std::move(*path), std::move(lock)};
}

void UpdatesFolder::RemoveUnfinishedDownloads(UpdateFiles& files) const {
  std::string error;
  const std::unique_ptr<HeldLock> lock = files.LockFolder(folder_, true, error);
  if (!lock) return;  // no Updates folder yet, or none that can be changed: nothing to sweep
  for (const std::filesystem::path& program : files.Subfolders(folder_)) {
    for (const std::filesystem::path& work : files.Subfolders(program)) {
      if (!work.filename().string().starts_with(kWorkFolderPrefix)) continue;
      if (const std::unique_ptr<HeldLock> held = files.LockFolder(work, false, error)) {
        files.RemoveAll(work);
      }
    }
  }
}

}  // namespace otpix::webupdate
