#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "webupdate/DownloadJob.h"
#include "webupdate/ShowRules.h"
#include "webupdate/UpdateRecord.h"
#include "webupdate/UpdateRow.h"
#include "webupdate/UpdatesFolder.h"
#include "webupdate/VersionFile.h"

namespace otpix::webupdate {

// The update manager of one program run: the records of the last check, one row per record that
// offers something, and the bookkeeping of checks and downloads. The front end runs checks and
// downloads where it likes (threads in the window, in turn on the command line) and hands their
// ends back here on one thread.
class UpdateManager {
 public:
  explicit UpdateManager(UpdatesFolder folder) : folder_(std::move(folder)) {}

  // Starts a check and returns its number. A manual check starts even while an automatic one
  // runs, whose result is then dropped, so a stalled automatic check never holds the user up;
  // nothing starts while a manual check runs or when an automatic one would join a running one.
  std::optional<std::uint64_t> BeginCheck(bool manual);
  // A check ended: its records replace the earlier ones and get rows. Nothing when a later check
  // has started since.
  std::optional<AfterCheck> FinishCheck(std::uint64_t check, VersionFileContents contents,
                                        const ShowOptions& options);
  bool checkRunning() const { return running_.has_value(); }
  // The check that built the rows; a later one replaces them.
  std::uint64_t rowsCheck() const { return rowsCheck_; }
  bool manualCheckFailed() const { return manualCheckFailed_; }

  const UpdatesFolder& folder() const { return folder_; }
  const std::vector<UpdateRecord>& records() const { return records_; }
  std::vector<UpdateRow>& rows() { return rows_; }
  const std::vector<UpdateRow>& rows() const { return rows_; }
  const std::vector<std::string>& messages() const { return messages_; }

  // What the row's download fetches.
  DownloadRequest RequestFor(const UpdateRow& row) const;
  // The row that runs the download, found by its name and the download's number; none when the
  // download was cancelled or a later check has replaced the rows.
  UpdateRow* RowOf(std::string_view regName, std::uint64_t downloadNumber);
  // A download ended: a verified installer is remembered in updates.ini (also when its row was
  // cancelled or replaced meanwhile, since it lies on disk), and its row moves on. An installer
  // that cannot be remembered fails the download. Returns the text to show, or empty.
  std::string DownloadFinished(const DownloadRequest& request, std::uint64_t downloadNumber,
                               const DownloadResult& result, UpdateFiles& files);
  // The installer on disk of an install-ready row failed its check before it was started: it is
  // forgotten and the row offers the download again.
  void InstallerCheckFailed(UpdateRow& row, UpdateFiles& files);
  // The digest the row's installer must match before it is started; empty when none.
  std::string InstallDigestFor(const UpdateRow& row) const;

 private:
  struct RunningCheck {
    std::uint64_t number;
    bool manual;
  };

  UpdatesFolder folder_;
  std::vector<UpdateRecord> records_;
  std::vector<UpdateRow> rows_;
  std::vector<std::string> messages_;
  std::optional<RunningCheck> running_;
  std::uint64_t lastCheck_ = 0;
  std::uint64_t rowsCheck_ = 0;
  bool manualCheckFailed_ = false;
};

}  // namespace otpix::webupdate
