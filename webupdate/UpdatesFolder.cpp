/*
 * Manages the Updates folder on disk through UpdateFiles. It reads and rewrites updates.ini,
 * resolves installers inside the folder, and makes and sweeps the work folders of downloads. Each
 * change to updates.ini and each making or sweeping of a work folder happens while a lock on the
 * Updates folder is held. A work folder also carries its own lock, which lets a sweep tell that
 * the folder is in use.
 */
#include "webupdate/UpdatesFolder.h"

namespace otpix::webupdate {
namespace {

// Work folders are named this and a few random characters.
constexpr std::string_view kWorkFolderPrefix = ".download-";

}  // namespace

DownloadedInstallers UpdatesFolder::Load(UpdateFiles& files,
                                         std::vector<std::string>& messages) const {
  const std::optional<std::string> text = files.ReadText(IniFile());
  // A missing file yields no remembered installers.
  if (!text) return {};
  return ReadUpdatesIni(*text, folder_, messages);
}

base::Status UpdatesFolder::Change(UpdateFiles& files,
                                   const std::function<void(DownloadedInstallers&)>& change) const {
  // The folder is made first, so it can be locked even on a first run.
  if (const base::Status created = files.CreateFolder(folder_); !created.Ok()) return created;
  const base::Result<std::unique_ptr<HeldLock>> lock = files.LockFolder(folder_, true);
  if (!lock) return lock.Error();
  std::vector<std::string> ignored;
  // Read again under the lock, so entries another run wrote meanwhile are kept; its messages are
  // dropped.
  DownloadedInstallers installers = Load(files, ignored);
  change(installers);
  return files.WriteText(IniFile(), WriteUpdatesIni(installers));
}

base::Status UpdatesFolder::Remember(UpdateFiles& files, const std::string& regName,
                                     const DownloadedInstaller& installer) const {
  // Replaces any earlier entry under the same name.
  return Change(files, [&](DownloadedInstallers& installers) { installers[regName] = installer; });
}

base::Status UpdatesFolder::Forget(UpdateFiles& files, const std::string& regName) const {
  return Change(files, [&](DownloadedInstallers& installers) { installers.erase(regName); });
}

std::optional<std::filesystem::path> UpdatesFolder::ResolveInstaller(
    UpdateFiles& files, const std::filesystem::path& path) const {
  const std::optional<std::filesystem::path> folder = files.ResolveFolder(folder_);
  const std::optional<std::filesystem::path> installer = files.ResolveRegularFile(path);
  // Both paths are resolved before the comparison, so the test is made on real locations rather
  // than on links.
  if (!folder || !installer || !IsInsideFolder(*installer, *folder)) return std::nullopt;
  return installer;
}

base::Result<WorkFolder> UpdatesFolder::CreateWorkFolder(UpdateFiles& files,
                                                         std::string_view regName) const {
  const std::filesystem::path programFolder = ProgramFolder(regName);
  if (const base::Status created = files.CreateFolder(programFolder); !created.Ok()) {
    return base::Failure{created.Reason()};
  }
  // Made and locked in one step under the folder's lock, so a sweep never finds it unlocked.
  const base::Result<std::unique_ptr<HeldLock>> sweeps = files.LockFolder(folder_, true);
  if (!sweeps) return sweeps.Error();
  const base::Result<std::filesystem::path> path =
      files.CreatePrivateFolder(programFolder, kWorkFolderPrefix);
  if (!path) return path.Error();
  base::Result<std::unique_ptr<HeldLock>> lock = files.LockFolder(*path, false);
  // A lock that succeeds without holding an object also counts as failure, and the new folder is
  // removed.
  if (!lock || !*lock) {
    files.RemoveAll(*path);
    return lock ? base::Failure{"Cannot lock the folder " + path->string() + "."} : lock.Error();
  }
  // The Updates folder lock ends with this function, while the work folder's own lock moves into
  // the result.
  return WorkFolder{*path, std::move(lock).Value()};
}

void UpdatesFolder::RemoveUnfinishedDownloads(UpdateFiles& files) const {
  const base::Result<std::unique_ptr<HeldLock>> lock = files.LockFolder(folder_, true);
  if (!lock) return;  // no Updates folder yet, or none that can be changed: nothing to sweep
  for (const std::filesystem::path& program : files.Subfolders(folder_)) {
    for (const std::filesystem::path& work : files.Subfolders(program)) {
      // Only folders with the work prefix are touched; the installers beside them stay.
      if (!work.filename().string().starts_with(kWorkFolderPrefix)) continue;
      // Only a work folder that no running download holds.
      if (const base::Result<std::unique_ptr<HeldLock>> held = files.LockFolder(work, false);
          held && *held) {
        // Removed while this sweep itself holds the folder's lock.
        files.RemoveAll(work);
      }
    }
  }
}

}  // namespace otpix::webupdate
