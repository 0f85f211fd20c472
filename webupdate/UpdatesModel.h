#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "webupdate/CheckRun.h"
#include "webupdate/Install.h"
#include "webupdate/RowDownload.h"
#include "webupdate/ShowRules.h"
#include "webupdate/UpdateManager.h"
#include "webupdate/UpdateTools.h"
#include "webupdate/UpdatesUi.h"

namespace otpix::webupdate {

inline constexpr const char* kCloseWhileDownloadingQuestion =
    "An update is busy downloading.\n\nDo you want to cancel the download and exit the program?";
inline constexpr const char* kStillDownloadingText =
    "Some items are still busy downloading, please wait before updating this applcation.";

// The updates of one program run as both front ends drive them: the options of the automatic
// check, checks, the rows' buttons, "Download All", installing, the rows' menu and closing while
// downloading. Checks and downloads are handed out to run where the front end likes (threads in
// the window, in turn on the command line); their ends come back here on one thread. The window
// mirrors what this holds; boxes go through the UpdatesUi each call is given.
class UpdatesModel {
 public:
  UpdatesModel(UpdateManager& manager, UpdateTools tools, CheckSettings settings = {});
  ~UpdatesModel() { Stop(); }
  UpdatesModel(const UpdatesModel&) = delete;
  UpdatesModel& operator=(const UpdatesModel&) = delete;

  const UpdateManager& manager() const { return manager_; }
  const std::vector<UpdateRow>& rows() const { return manager_.rows(); }

  // "Don't show updates on startup" and "Only show if an update is available for the Otpix.":
  // ticking one unticks the other.
  const ShowOptions& options() const { return options_; }
  void SetOptions(const ShowOptions& options) { options_ = options; }
  void TickDontShowOnStartup(bool ticked);
  void TickOnlyMainProgram(bool ticked);

  // A check to run, or none: a manual check while a row downloads or has failed shows the
  // window again instead, and an automatic one never joins a running check.
  std::shared_ptr<CheckRun> BeginCheck(bool manual, UpdatesUi& ui);
  // A check ended: its rows replace the earlier ones and the window shows as the options say,
  // with the box a manual check ends with. Nothing changes when a later check has started since.
  void CheckEnded(const CheckRun& check, VersionFileContents contents, UpdatesUi& ui);

  // The row's button: starts a download (handed back to run), cancels one, or asks, verifies and
  // starts the installer of an install-ready row.
  std::shared_ptr<RowDownload> Press(std::size_t row, UpdatesUi& ui);
  // The row's download when it offers one, with no question asked (the command line's).
  std::shared_ptr<RowDownload> Download(std::size_t row);
  // "Download All": the downloads of every row that offers one.
  std::vector<std::shared_ptr<RowDownload>> DownloadAll();
  void DownloadProgress(const RowDownload& download, int percent);
  // A download ended: its row moves on; a failure opens the window with its box.
  void DownloadEnded(const RowDownload& download, const DownloadResult& result, UpdatesUi& ui);
  void CancelDownloads();
  // Cancels every check and download still running: the program ends.
  void Stop();
  // The install-ready row's installer once it has passed its checks; else it is forgotten, the
  // row offers the download again and the box says why.
  std::optional<VerifiedInstaller> CheckedInstaller(std::size_t row, UpdatesUi& ui);

  bool Downloading() const { return AnyRowDownloading(rows()); }
  bool DownloadAllEnabled() const { return CanDownloadAll(rows()); }
  // The "Updates Available" items show.
  bool Available() const { return UpdatesAvailable(rows()); }

  // The row's menu: "Description" shows this text; "Open File Location", enabled only for an
  // install-ready row, opens this folder.
  std::string Description(std::size_t row) const;
  bool FileLocationEnabled(std::size_t row) const;
  std::filesystem::path FileLocation(std::size_t row) const;

  // The program may close: at once when nothing downloads, else when the user agrees to cancel
  // the downloads; otherwise the window shows.
  bool MayClose(UpdatesUi& ui);

 private:
  std::shared_ptr<RowDownload> StartDownload(std::size_t row);
  void CancelDownload(std::uint64_t number);
  void Install(std::size_t row, UpdatesUi& ui);
  bool ConfirmInstall(const UpdateRow& row, UpdatesUi& ui) const;

  UpdateManager& manager_;
  UpdateTools tools_;
  CheckSettings settings_;
  ShowOptions options_;
  // By download number: a download outlives its row when a new check replaces the rows.
  std::map<std::uint64_t, std::shared_ptr<RowDownload>> downloads_;
  std::vector<std::shared_ptr<CheckRun>> checks_;
};

}  // namespace otpix::webupdate
