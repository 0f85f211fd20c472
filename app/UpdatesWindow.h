#pragma once

#include <QDialog>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <thread>
#include <vector>

#include "editor/EditorUi.h"
#include "webupdate/DownloadJob.h"
#include "webupdate/ShowRules.h"
#include "webupdate/UpdateManager.h"

class QCheckBox;
class QFrame;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

namespace otpix::app {

class WindowDialogs;

// What the updates window downloads and installs with.
struct UpdatePorts {
  std::function<std::unique_ptr<webupdate::HttpClient>()> newHttpClient;  // one per download
  webupdate::ArchiveReader& archive;
  webupdate::Md5Hasher& hasher;
  webupdate::UpdateFiles& files;
  webupdate::InstallerStarter& starter;
  // Runs a download's work away from the window; empty: a thread of its own per download.
  std::function<void(std::function<void()>)> runInBackground;
};

// "Kelvra Web Updates": one row per offered update with its label, progress bar, action button
// ("Download", "Cancel", "Install", "Completed") and "..." menu, the two options of the automatic
// check, "Download All" and "Hide in background". The rows' states live in the update manager;
// the window shows them and runs each download away from the window thread.
class UpdatesWindow final : public QDialog {
  Q_OBJECT
 public:
  UpdatesWindow(webupdate::UpdateManager& manager, UpdatePorts ports, WindowDialogs& dialogs,
                QWidget* parent = nullptr);
  // Cancels the downloads still running and waits for their threads.
  ~UpdatesWindow() override;

  // Builds the rows anew from the manager's rows, after a check.
  void ShowRows();
  [[nodiscard]] webupdate::ShowOptions Options() const;
  void SetOptions(const webupdate::ShowOptions& options);
  // Cancels every running download (closing the program while downloading).
  void CancelDownloads();

  [[nodiscard]] QPushButton& RowButton(std::size_t row) const;
  [[nodiscard]] QProgressBar& RowProgress(std::size_t row) const;
  [[nodiscard]] QFrame& RowPanel(std::size_t row) const;
  [[nodiscard]] QLabel& RowLabel(std::size_t row) const;
  [[nodiscard]] QPushButton& RowMoreButton(std::size_t row) const;
  [[nodiscard]] QPushButton& DownloadAllButton() const { return *downloadAll_; }
  [[nodiscard]] QCheckBox& DontShowCheck() const { return *dontShow_; }
  [[nodiscard]] QCheckBox& OnlyMainCheck() const { return *onlyMain_; }

 signals:
  // An installer started; for the program itself the main window closes so that it can be
  // replaced.
  void InstallStarted(bool mainProgram);
  // Rows changed state: the "Updates Available" items and the progress display follow.
  void RowsChanged();

 private:
  struct RowWidgets {
    QFrame* panel;
    QLabel* label;
    QProgressBar* progress;
    QPushButton* button;
    QPushButton* more;
  };
  struct RunningDownload {
    std::unique_ptr<webupdate::HttpClient> http;
    std::unique_ptr<webupdate::DownloadJob> job;
  };

  void Press(std::size_t row);
  void StartDownload(std::size_t row);
  void DownloadEnded(const webupdate::DownloadRequest& request, std::uint64_t number,
                     const webupdate::DownloadResult& result);
  void Install(std::size_t row);
  bool ConfirmInstall(const webupdate::UpdateRow& row);
  void ShowMenu(std::size_t row);
  void Refresh();
  editor::BoxAnswer Box(editor::BoxIcon icon, const std::string& text, editor::BoxButtons buttons);

  webupdate::UpdateManager& manager_;
  UpdatePorts ports_;
  WindowDialogs& dialogs_;
  QVBoxLayout* rowsLayout_ = nullptr;
  std::vector<RowWidgets> rows_;
  QPushButton* downloadAll_ = nullptr;
  QCheckBox* dontShow_ = nullptr;
  QCheckBox* onlyMain_ = nullptr;
  // By download number: a download outlives its row when a new check replaces the rows.
  std::map<std::uint64_t, std::shared_ptr<RunningDownload>> running_;
  std::vector<std::thread> threads_;
};

}  // namespace otpix::app
