#include "app/UpdatesWindow.h"

#include <QCheckBox>
#include <QCursor>
#include <QDesktopServices>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>
#include <filesystem>

#include "app/QtText.h"
#include "app/WindowDialogs.h"
#include "webupdate/Install.h"

namespace otpix::app {
namespace {

using webupdate::RowState;

QColor ToColor(webupdate::RowColour colour) {
  return QColor(colour.red, colour.green, colour.blue);
}

std::string Description(const std::string& text) {
  if (text.empty()) return "No description available";
  std::string lines = text;
  for (std::size_t at = lines.find("#10"); at != std::string::npos; at = lines.find("#10", at)) {
    lines.replace(at, 3, "\n");
  }
  return lines;
}

}  // namespace

UpdatesWindow::UpdatesWindow(webupdate::UpdateManager& manager, UpdatePorts ports,
                             WindowDialogs& dialogs, QWidget* parent)
    : QDialog(parent), manager_(manager), ports_(std::move(ports)), dialogs_(dialogs) {
  setWindowTitle("Kelvra Web Updates");
  auto* layout = new QVBoxLayout(this);
  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  auto* list = new QWidget(scroll);
  rowsLayout_ = new QVBoxLayout(list);
  auto* header = new QLabel("Available Updates", list);
  header->setStyleSheet("font-weight: bold");
  rowsLayout_->addWidget(header);
  rowsLayout_->addStretch();
  scroll->setWidget(list);
  layout->addWidget(scroll);

  dontShow_ = new QCheckBox("Don't show updates on startup", this);
  onlyMain_ = new QCheckBox("Only show if an update is available for the Otpix.", this);
  // The two options exclude each other.
  connect(dontShow_, &QCheckBox::toggled, this, [this](bool on) {
    if (on) onlyMain_->setChecked(false);
  });
  connect(onlyMain_, &QCheckBox::toggled, this, [this](bool on) {
    if (on) dontShow_->setChecked(false);
  });
  layout->addWidget(dontShow_);
  layout->addWidget(onlyMain_);

  auto* buttons = new QHBoxLayout();
  downloadAll_ = new QPushButton("Download All", this);
  auto* hide = new QPushButton("Hide in background", this);
  connect(downloadAll_, &QPushButton::clicked, this, [this] {
    for (const std::size_t row : webupdate::StartAllDownloads(manager_.rows())) StartDownload(row);
    Refresh();
  });
  connect(hide, &QPushButton::clicked, this, &QWidget::showMinimized);
  buttons->addWidget(downloadAll_);
  buttons->addStretch();
  buttons->addWidget(hide);
  layout->addLayout(buttons);
  resize(520, 360);
}

UpdatesWindow::~UpdatesWindow() {
  CancelDownloads();
  for (std::thread& thread : threads_) thread.join();
}

void UpdatesWindow::ShowRows() {
  // A row's button may be the one whose press is still running (its box open): it goes later.
  for (const RowWidgets& row : rows_) {
    rowsLayout_->removeWidget(row.panel);
    row.panel->hide();
    row.panel->deleteLater();
  }
  rows_.clear();
  for (std::size_t index = 0; index < manager_.rows().size(); ++index) {
    auto* panel = new QFrame();
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setAutoFillBackground(true);
    auto* line = new QHBoxLayout(panel);
    auto* label = new QLabel(ToQt(manager_.rows()[index].Label()), panel);
    // The names come from the maker's server: shown as they are, never as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet("font-weight: bold");
    auto* progress = new QProgressBar(panel);
    progress->setRange(0, 100);
    auto* button = new QPushButton(panel);
    auto* more = new QPushButton("...", panel);
    more->setFixedWidth(28);
    connect(button, &QPushButton::clicked, this, [this, index] { Press(index); });
    connect(more, &QPushButton::clicked, this, [this, index] { ShowMenu(index); });
    line->addWidget(label, 1);
    line->addWidget(progress);
    line->addWidget(button);
    line->addWidget(more);
    rowsLayout_->insertWidget(rowsLayout_->count() - 1, panel);
    rows_.push_back({panel, label, progress, button, more});
  }
  Refresh();
}

webupdate::ShowOptions UpdatesWindow::Options() const {
  return {dontShow_->isChecked(), onlyMain_->isChecked()};
}

void UpdatesWindow::SetOptions(const webupdate::ShowOptions& options) {
  dontShow_->setChecked(options.dontShowOnStartup);
  onlyMain_->setChecked(options.onlyMainProgram);
}

void UpdatesWindow::CancelDownloads() {
  for (std::size_t row = 0; row < manager_.rows().size(); ++row) {
    if (manager_.rows()[row].state() == RowState::kDownloading) Press(row);
  }
}

QPushButton& UpdatesWindow::RowButton(std::size_t row) const {
  return *rows_.at(row).button;
}

QProgressBar& UpdatesWindow::RowProgress(std::size_t row) const {
  return *rows_.at(row).progress;
}

QFrame& UpdatesWindow::RowPanel(std::size_t row) const {
  return *rows_.at(row).panel;
}

QLabel& UpdatesWindow::RowLabel(std::size_t row) const {
  return *rows_.at(row).label;
}

QPushButton& UpdatesWindow::RowMoreButton(std::size_t row) const {
  return *rows_.at(row).more;
}

void UpdatesWindow::Press(std::size_t row) {
  const std::uint64_t number = manager_.rows()[row].downloadNumber();
  switch (manager_.rows()[row].Press()) {
    case webupdate::RowCommand::kStartDownload:
      StartDownload(row);
      break;
    case webupdate::RowCommand::kCancelDownload:
      if (const auto running = running_.find(number); running != running_.end()) {
        running->second->job->Cancel();
        running_.erase(running);
      }
      break;
    case webupdate::RowCommand::kAskInstall:
      Install(row);
      break;
    case webupdate::RowCommand::kNothing:
      break;
  }
  Refresh();
}

void UpdatesWindow::StartDownload(std::size_t row) {
  const webupdate::UpdateRow& updateRow = manager_.rows()[row];
  auto download = std::make_shared<RunningDownload>();
  download->http = ports_.newHttpClient();
  download->job = std::make_unique<webupdate::DownloadJob>(
      webupdate::DownloadPorts{*download->http, ports_.archive, ports_.hasher, ports_.files},
      manager_.folder());
  const std::uint64_t number = updateRow.downloadNumber();
  running_[number] = download;
  const webupdate::DownloadRequest request = manager_.RequestFor(updateRow);
  auto work = [this, download, request, number] {
    const auto progress = [this, request, number](std::uint64_t received, std::uint64_t length) {
      if (length == 0) return;
      const int percent = static_cast<int>(received * 100 / length);
      QMetaObject::invokeMethod(
          this,
          [this, request, number, percent] {
            if (webupdate::UpdateRow* downloading = manager_.RowOf(request.regName, number)) {
              downloading->SetProgress(number, percent);
              Refresh();
            }
          },
          Qt::QueuedConnection);
    };
    const webupdate::DownloadResult result = download->job->Run(request, progress);
    QMetaObject::invokeMethod(
        this, [this, request, number, result] { DownloadEnded(request, number, result); },
        Qt::QueuedConnection);
  };
  if (ports_.runInBackground) {
    ports_.runInBackground(std::move(work));
  } else {
    threads_.emplace_back(std::move(work));
  }
}

void UpdatesWindow::DownloadEnded(const webupdate::DownloadRequest& request, std::uint64_t number,
                                  const webupdate::DownloadResult& result) {
  running_.erase(number);
  const std::string shown = manager_.DownloadFinished(request, number, result, ports_.files);
  Refresh();
  if (!shown.empty()) {
    show();
    Box(editor::BoxIcon::Error, shown, editor::BoxButtons::Ok);
  }
}

bool UpdatesWindow::ConfirmInstall(const webupdate::UpdateRow& row) {
  if (!row.mainProgram()) {
    return Box(editor::BoxIcon::Warning,
               "Please make sure the " + row.displayName() +
                   " is not running before you continue.\n\nClick 'Ok' to continue.",
               editor::BoxButtons::OkCancel) == editor::BoxAnswer::Ok;
  }
  if (webupdate::AnyRowDownloading(manager_.rows())) {
    Box(editor::BoxIcon::Warning,
        "Some items are still busy downloading, please wait before updating this applcation.",
        editor::BoxButtons::Ok);
    return false;
  }
  return Box(editor::BoxIcon::Warning,
             "Update\n\nThis process will close to install the update.\n\nDo you want to install "
             "the update now?",
             editor::BoxButtons::YesNo) == editor::BoxAnswer::Yes;
}

void UpdatesWindow::Install(std::size_t row) {
  // A box lets events run: a check that ends meanwhile replaces the rows and voids this press.
  const std::uint64_t rowsCheck = manager_.rowsCheck();
  const auto rowsReplaced = [&] { return manager_.rowsCheck() != rowsCheck; };
  if (!ConfirmInstall(manager_.rows()[row]) || rowsReplaced()) return;
  webupdate::UpdateRow& updateRow = manager_.rows()[row];
  std::string error;
  const std::optional<webupdate::VerifiedInstaller> verified =
      webupdate::VerifyInstaller(ports_.hasher, ports_.files, manager_.folder(), updateRow.link(),
                                 manager_.InstallDigestFor(updateRow), error);
  if (!verified) {
    manager_.InstallerCheckFailed(updateRow, ports_.files);
    Refresh();
    Box(editor::BoxIcon::Error, error, editor::BoxButtons::Ok);
    return;
  }
  if (!verified->digestChecked && (Box(editor::BoxIcon::Warning, webupdate::kNoDigestQuestion,
                                       editor::BoxButtons::YesNo) != editor::BoxAnswer::Yes ||
                                   rowsReplaced())) {
    return;
  }
  std::string detail;
  if (!webupdate::StartInstaller(ports_.files, ports_.starter, *verified, error, detail)) {
    Box(editor::BoxIcon::Error, error, editor::BoxButtons::Ok);
    return;
  }
  updateRow.InstallStarted();
  Refresh();
  emit InstallStarted(updateRow.mainProgram());
}

void UpdatesWindow::ShowMenu(std::size_t row) {
  // Taken before the menu lets events run, which may replace the rows.
  const webupdate::UpdateRow& updateRow = manager_.rows()[row];
  const std::string description = manager_.records().at(updateRow.recordIndex()).Exstra1;
  const std::string link = updateRow.link();
  QMenu menu(this);
  QAction* describe = menu.addAction("Description");
  QAction* location = menu.addAction("Open File Location");
  location->setEnabled(updateRow.state() == RowState::kInstall);
  QAction* chosen = menu.exec(QCursor::pos());
  if (chosen == describe) {
    Box(editor::BoxIcon::Information, Description(description), editor::BoxButtons::Ok);
  } else if (chosen == location) {
    const std::filesystem::path folder = std::filesystem::path(link).parent_path();
    QDesktopServices::openUrl(QUrl::fromLocalFile(ToQt(folder.string())));
  }
}

void UpdatesWindow::Refresh() {
  const auto& rows = manager_.rows();
  for (std::size_t index = 0; index < rows_.size() && index < rows.size(); ++index) {
    const webupdate::UpdateRow& row = rows[index];
    const RowWidgets& widgets = rows_[index];
    QPalette palette = widgets.panel->palette();
    palette.setColor(QPalette::Window, ToColor(row.Colour()));
    const bool completed = row.state() == RowState::kCompleted;
    palette.setColor(QPalette::WindowText, completed ? QColor(Qt::gray) : QColor(Qt::black));
    widgets.panel->setPalette(palette);
    widgets.label->setText(ToQt(row.Label()));
    widgets.button->setText(ToQt(row.Caption()));
    widgets.progress->setValue(row.progress());
    QPalette bar;  // no colour of its own but the failed state's: the window's colours
    if (row.barState() == webupdate::BarState::kFailed) {
      bar.setColor(QPalette::Highlight, ToColor(webupdate::kBarFailed));
    }
    widgets.progress->setPalette(bar);
    for (QWidget* control :
         std::initializer_list<QWidget*>{widgets.button, widgets.more, widgets.progress}) {
      control->setEnabled(row.controlsEnabled());
    }
  }
  downloadAll_->setEnabled(webupdate::CanDownloadAll(rows));
  emit RowsChanged();
}

editor::BoxAnswer UpdatesWindow::Box(editor::BoxIcon icon, const std::string& text,
                                     editor::BoxButtons buttons) {
  return dialogs_.MessageBox(this, icon, text, buttons);
}

}  // namespace otpix::app
