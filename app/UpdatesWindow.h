#pragma once

#include <QDialog>
#include <cstddef>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "session/UpdatesBoxes.h"
#include "webupdate/UpdatesModel.h"

class QCheckBox;
class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

namespace otpix::app {

class WindowDialogs;

// Runs a download's or a check's work away from the window; empty: a thread of its own each.
using BackgroundRunner = std::function<void(std::function<void()> work)>;

// "Kelvra Web Updates": one row per offered update with its label, progress bar, action button
// ("Download", "Cancel", "Install", "Completed") and "..." menu, the two options of the automatic
// check, "Download All" and "Hide in background". Everything it shows and decides is the updates
// model's; the window mirrors it after every user action and runs the model's checks and
// downloads away from the window thread.
class UpdatesWindow final : public QDialog {
  Q_OBJECT
 public:
  UpdatesWindow(webupdate::UpdatesModel& model, WindowDialogs& dialogs,
                BackgroundRunner runInBackground = {}, QWidget* parent = nullptr);
  // Stops the checks and downloads still running and waits for their work.
  ~UpdatesWindow() override;

  // Runs a check: `manual` for the user's, else the automatic one of the start.
  void CheckForUpdates(bool manual);
  // Shows what the model holds; after a check the rows are built anew.
  void Mirror();
  // The boxes of the model's calls from this window.
  [[nodiscard]] webupdate::UpdatesUi& Ui() { return ui_; }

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

  void Press(std::size_t row);
  void Run(const std::shared_ptr<webupdate::RowDownload>& download);
  void InBackground(std::function<void()> work);
  void ShowMenu(std::size_t row);
  void BuildRows();
  void Refresh();

  webupdate::UpdatesModel& model_;
  BackgroundRunner runInBackground_;
  session::UpdatesBoxes ui_;
  QVBoxLayout* rowsLayout_ = nullptr;
  std::vector<RowWidgets> rows_;
  std::uint64_t rowsCheck_ = 0;  // the check whose rows show
  QPushButton* downloadAll_ = nullptr;
  QCheckBox* dontShow_ = nullptr;
  QCheckBox* onlyMain_ = nullptr;
  std::vector<std::thread> threads_;
};

}  // namespace otpix::app
