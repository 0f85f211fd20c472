/*
 * Tests UpdatesFolder against the real file system: two runs remembering downloads at once, and
 * the sweep of download folders that interrupted runs left behind. HookedFiles forwards each call
 * to a platform::UpdateFileSystem. It can run a hook once after a file is read or before a lock
 * request, which lets a test stop one run at that point and start another.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "UpdateFakes.h"
#include "platform/updates/UpdateFileSystem.h"
#include "webupdate/UpdatesFolder.h"

namespace otpix::webupdate {
namespace {

using namespace fakes;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// The real file system, with a hook right after updates.ini has been read and one right before
// the Updates folder's lock is asked for, so a test can let another run in between.
class HookedFiles final : public UpdateFiles {
 public:
  std::function<void()> afterRead;
  std::function<void()> beforeLock;

  base::Status CreateFolder(const std::filesystem::path& folder) override {
    return real_.CreateFolder(folder);
  }
  base::Result<std::filesystem::path> CreatePrivateFolder(const std::filesystem::path& parent,
                                                          std::string_view prefix) override {
    return real_.CreatePrivateFolder(parent, prefix);
  }
  std::optional<std::string> ReadText(const std::filesystem::path& file) override {
    std::optional<std::string> text = real_.ReadText(file);
    // The hook is taken out before it runs, so it fires only once even if a file is read again.
    if (afterRead) std::exchange(afterRead, {})();
    return text;
  }
  base::Status WriteText(const std::filesystem::path& file, const std::string& text) override {
    return real_.WriteText(file, text);
  }
  base::Status Replace(const std::filesystem::path& from,
                       const std::filesystem::path& to) override {
    return real_.Replace(from, to);
  }
  void RemoveAll(const std::filesystem::path& path) override { real_.RemoveAll(path); }
  std::vector<std::filesystem::path> Subfolders(const std::filesystem::path& folder) override {
    return real_.Subfolders(folder);
  }
  base::Result<std::unique_ptr<HeldLock>> LockFolder(const std::filesystem::path& folder,
                                                     bool wait) override {
    // The same one-shot use as afterRead.
    if (beforeLock) std::exchange(beforeLock, {})();
    return real_.LockFolder(folder, wait);
  }
  std::optional<std::filesystem::path> ResolveRegularFile(
      const std::filesystem::path& path) override {
    return real_.ResolveRegularFile(path);
  }
  std::optional<std::filesystem::path> ResolveFolder(const std::filesystem::path& folder) override {
    return real_.ResolveFolder(folder);
  }
  base::Status MakeExecutable(const std::filesystem::path& file) override {
    return real_.MakeExecutable(file);
  }

 private:
  platform::UpdateFileSystem real_;
};

TEST(UpdatesFolderTest, TwoRunsRememberingAtOnceLoseNoEntry) {
  const UpdatesFolder folder(FreshFolder("updates-folder") / "Updates");
  const DownloadedInstaller own{"V1.0.0.2", (folder.path() / "Kelvra_Otpix/o.AppImage").string()};
  const DownloadedInstaller tool{"V2.1.0.0", (folder.path() / "Kelvra_Reflash/r.deb").string()};
  HookedFiles first;
  HookedFiles second;
  std::mutex mutex;
  std::condition_variable changed;
  // Set once the second run is about to ask for the lock or has finished; guarded by the mutex.
  bool secondWaitsOrIsDone = false;
  const auto secondMovedOn = [&] {
    const std::lock_guard lock(mutex);
    secondWaitsOrIsDone = true;
    changed.notify_all();
  };
  // Signalling before the lock request lets the first run go on while the second may be blocked on
  // a lock the first holds; waiting for the second to finish could then hang.
  second.beforeLock = secondMovedOn;
  std::thread secondRun;
  // The other run (the window, say) remembers its download while this one has read the file.
  first.afterRead = [&] {
    // Started from inside the first run's read, so both runs work on updates.ini at the same time.
    secondRun = std::thread([&] {
      const base::Status remembered = folder.Remember(second, "Kelvra_Reflash", tool);
      EXPECT_TRUE(remembered.Ok()) << remembered.Reason();
      secondMovedOn();
    });
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return secondWaitsOrIsDone; });
  };
  const base::Status remembered = folder.Remember(first, "Kelvra_Otpix", own);
  EXPECT_TRUE(remembered.Ok()) << remembered.Reason();
  // Joined before the file is checked, so the second run's write is complete.
  secondRun.join();

  platform::UpdateFileSystem files;
  std::vector<std::string> messages;
  const DownloadedInstallers expected{{"Kelvra_Otpix", own}, {"Kelvra_Reflash", tool}};
  // Neither run may overwrite the other's entry.
  EXPECT_EQ(folder.Load(files, messages), expected);
}

TEST(UpdatesFolderTest, TheNextRunSweepsWhatInterruptedDownloadsLeftAndKeepsRunningOnes) {
  const std::filesystem::path updates = FreshFolder("updates-folder") / "Updates";
  const UpdatesFolder folder(updates);
  platform::UpdateFileSystem files;
  // Two leftover download folders with partial files, an installer and an updates.ini, as
  // interrupted runs would leave them.
  WriteFile(updates / "Kelvra_Otpix" / ".download-Ab12Cd" / "TempFile.zip", "partial");
  WriteFile(updates / "Kelvra_Reflash" / ".download-Zz99Yy" / "r.deb", "partial");
  WriteFile(updates / "Kelvra_Otpix" / "Otpix.AppImage", "installer");
  WriteFile(updates / "updates.ini", "[Version]\n");
  // A work folder whose lock stays held, standing for a download still running in another run.
  base::Result<WorkFolder> created = folder.CreateWorkFolder(files, "Kelvra_Otpix");
  ASSERT_TRUE(created) << created.Reason();
  WorkFolder running = std::move(created).Value();
  const std::string runningName = running.path.filename().string();

  // Only unlocked download folders go: the running one and the installer stay, and the emptied
  // Kelvra_Reflash folder is kept.
  folder.RemoveUnfinishedDownloads(files);
  EXPECT_THAT(FolderNames(updates / "Kelvra_Otpix"),
              UnorderedElementsAre("Otpix.AppImage", runningName));
  EXPECT_THAT(FolderNames(updates / "Kelvra_Reflash"), IsEmpty());
  EXPECT_THAT(FolderNames(updates),
              UnorderedElementsAre("Kelvra_Otpix", "Kelvra_Reflash", "updates.ini"));

  // With the lock released, the same folder counts as left over, and the next sweep removes it.
  running.lock.reset();  // its run was killed: the folder stays behind, unlocked
  folder.RemoveUnfinishedDownloads(files);
  EXPECT_THAT(FolderNames(updates / "Kelvra_Otpix"), ElementsAre("Otpix.AppImage"));
}

TEST(UpdatesFolderTest, NoUpdatesFolderNothingToSweep) {
  const std::filesystem::path root = FreshFolder("updates-folder");
  platform::UpdateFileSystem files;
  // Without an Updates folder the sweep creates nothing.
  UpdatesFolder(root / "Updates").RemoveUnfinishedDownloads(files);
  EXPECT_THAT(FolderNames(root), IsEmpty());
}

}  // namespace
}  // namespace otpix::webupdate
