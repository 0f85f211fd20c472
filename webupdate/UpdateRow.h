#pragma once

#include <cstdint>
#include <string>

#include "webupdate/UpdateRecord.h"

namespace otpix::webupdate {

// Where a row stands; its button reads "Download", "Cancel", "Install" or "Completed".
enum class RowState { kDownload, kDownloading, kInstall, kCompleted };

// What a press of the row's button asks the front end to do.
enum class RowCommand { kNothing, kStartDownload, kCancelDownload, kAskInstall };

// How a download ended.
enum class DownloadOutcome { kSucceeded, kCancelled, kFailed, kNoInstaller, kDigestMismatch };

struct RowColour {
  std::uint8_t red, green, blue;
  bool operator==(const RowColour&) const = default;
};

inline constexpr RowColour kRowWhite{0xFF, 0xFF, 0xFF};
inline constexpr RowColour kRowInstallReady{0xC4, 0xFF, 0xC4};
inline constexpr RowColour kRowFailed{0xFF, 0x7D, 0x7D};
inline constexpr RowColour kRowCompleted{0xE2, 0xE2, 0xE2};
// The progress bar of a failed row.
inline constexpr RowColour kBarFailed{0xD8, 0x1E, 0x1E};

// How the row's progress bar looks besides its value.
enum class BarState { kNormal, kFailed };

// One offered update: Download → Cancel (downloading) → Install (installer on disk) → Completed
// (installer started); a failed or cancelled download goes back to Download. Each download gets
// a number no other download of the program run has, and news of any other download (one
// cancelled earlier, or one of a row an earlier check built) is ignored.
class UpdateRow {
 public:
  UpdateRow(const UpdateRecord& record, std::size_t recordIndex);

  // The button was pressed. Starting a download gives it a new number (`downloadNumber()`);
  // cancelling returns the row to Download at once.
  RowCommand Press();
  void SetProgress(std::uint64_t downloadNumber, int percent);
  // The download ended; on success `installerPath` is where the verified installer lies. Returns
  // the error text to show, or empty.
  std::string DownloadFinished(std::uint64_t downloadNumber, DownloadOutcome outcome,
                               const std::string& installerPath);
  // The installer was started.
  void InstallStarted();
  // The installer on disk failed its check before it was started (damaged or gone): the row,
  // marked as failed, offers the download of what `record` offers again.
  void InstallerFailed(const UpdateRecord& record);
  void ClearError() { error_ = false; }

  RowState state() const { return state_; }
  std::string Caption() const;
  RowColour Colour() const;
  std::string Label() const { return displayName_ + " " + version_; }
  int progress() const { return progress_; }
  BarState barState() const { return error_ ? BarState::kFailed : BarState::kNormal; }
  // The action button, the "..." button and the progress bar; a completed row has none.
  bool controlsEnabled() const { return state_ != RowState::kCompleted; }
  bool error() const { return error_; }
  bool mainProgram() const { return mainProgram_; }
  const std::string& regName() const { return regName_; }
  const std::string& displayName() const { return displayName_; }
  const std::string& version() const { return version_; }
  // The download address, or the installer's path once it is on disk.
  const std::string& link() const { return link_; }
  std::size_t recordIndex() const { return recordIndex_; }
  std::uint64_t downloadNumber() const { return downloadNumber_; }

 private:
  std::string regName_;
  std::string displayName_;
  std::string version_;
  std::string link_;
  std::size_t recordIndex_;
  bool mainProgram_;
  RowState state_;
  int progress_;
  bool error_ = false;
  std::uint64_t downloadNumber_ = 0;
};

}  // namespace otpix::webupdate
