/*
 * Mirrors the updates model as a dialog of rows, options and buttons, and hands every user action
 * to the model first. Each action then calls Mirror, which rebuilds the row widgets when the
 * model's rows come from a new check and otherwise refreshes them in place. Checks and downloads
 * run through InBackground, either the given runner or a thread of the window's own, and post each
 * progress step and result back to the window thread with queued invocations. There the model is
 * updated and mirrored. The destructor stops the model and joins the window's own threads.
 */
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
#include <QSignalBlocker>
#include <QUrl>
#include <QVBoxLayout>

#include "app/QtText.h"
#include "app/WindowDialogs.h"

namespace otpix::app {
namespace {

using webupdate::RowState;

QColor ToColor(webupdate::RowColour colour) {
  return QColor(colour.red, colour.green, colour.blue);
}

}  // namespace

UpdatesWindow::UpdatesWindow(webupdate::UpdatesModel& model, WindowDialogs& dialogs,
                             BackgroundRunner runInBackground, QWidget* parent)
    : QDialog(parent),
      model_(model),
      runInBackground_(std::move(runInBackground)),
      ui_(
          [this, &dialogs](editor::BoxIcon icon, const std::string& text,
                           editor::BoxButtons buttons) {
            // Mirrored before the box opens, so the window behind it already shows the state that
            // led to it.
            Mirror();
            return dialogs.MessageBox(this, icon, text, buttons);
          },
          {[this] {
             // When the model asks for the window, it is restored from minimised and brought to
             // the front.
             Mirror();
             showNormal();
             raise();
           },
           [this](bool mainProgram) {
             Mirror();
             emit InstallStarted(mainProgram);
           }}) {
  setWindowTitle("Kelvra Web Updates");
  auto* layout = new QVBoxLayout(this);
  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  auto* list = new QWidget(scroll);
  rowsLayout_ = new QVBoxLayout(list);
  auto* header = new QLabel("Available Updates", list);
  header->setStyleSheet("font-weight: bold");
  rowsLayout_->addWidget(header);
  // The stretch stays last: BuildRows inserts rows before it, so the header stays first.
  rowsLayout_->addStretch();
  scroll->setWidget(list);
  layout->addWidget(scroll);

  dontShow_ = new QCheckBox("Don't show updates on startup", this);
  onlyMain_ = new QCheckBox("Only show if an update is available for the Otpix.", this);
  // clicked, unlike toggled, fires only on the user's click, so Refresh setting the state does not
  // call back into the model.
  connect(dontShow_, &QCheckBox::clicked, this, [this](bool ticked) {
    model_.TickDontShowOnStartup(ticked);
    Mirror();
  });
  connect(onlyMain_, &QCheckBox::clicked, this, [this](bool ticked) {
    model_.TickOnlyMainProgram(ticked);
    Mirror();
  });
  layout->addWidget(dontShow_);
  layout->addWidget(onlyMain_);

  auto* buttons = new QHBoxLayout();
  downloadAll_ = new QPushButton("Download All", this);
  auto* hide = new QPushButton("Hide in background", this);
  connect(downloadAll_, &QPushButton::clicked, this, [this] {
    for (const auto& download : model_.DownloadAll()) Run(download);
    Mirror();
  });
  connect(hide, &QPushButton::clicked, this, &QWidget::showMinimized);
  buttons->addWidget(downloadAll_);
  buttons->addStretch();
  buttons->addWidget(hide);
  layout->addLayout(buttons);
  resize(520, 360);
  Mirror();
}

UpdatesWindow::~UpdatesWindow() {
  // Stopped first so the running work can end; only threads this window started are joined, not
  // work given to a runner.
  model_.Stop();
  for (std::thread& thread : threads_) thread.join();
}

void UpdatesWindow::CheckForUpdates(bool manual) {
  const std::shared_ptr<webupdate::CheckRun> check = model_.BeginCheck(manual, ui_);
  // A null check means the model starts none, and nothing runs.
  if (!check) return;
  InBackground([this, check] {
    // Runs off the window thread; the shared check stays alive until the queued lambda has handed
    // it to the model.
    webupdate::VersionFileContents contents = check->Run();
    QMetaObject::invokeMethod(
        this,
        [this, check, contents = std::move(contents)] {
          model_.CheckEnded(*check, contents, ui_);
          Mirror();
        },
        Qt::QueuedConnection);
  });
}

void UpdatesWindow::Mirror() {
  // Rows are rebuilt only when the model's rows check differs from the one last built, starting
  // from 0; otherwise the same widgets are refreshed.
  if (model_.manager().rowsCheck() != rowsCheck_) BuildRows();
  Refresh();
}

void UpdatesWindow::BuildRows() {
  rowsCheck_ = model_.manager().rowsCheck();
  // A row's button may be the one whose press is still running (its box open): it goes later.
  for (const RowWidgets& row : rows_) {
    // Removed and hidden at once, deleted only when control returns to the event loop.
    rowsLayout_->removeWidget(row.panel);
    row.panel->hide();
    row.panel->deleteLater();
  }
  rows_.clear();
  for (std::size_t index = 0; index < model_.rows().size(); ++index) {
    auto* panel = new QFrame();
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setAutoFillBackground(true);
    auto* line = new QHBoxLayout(panel);
    auto* label = new QLabel(panel);
    // The names come from the maker's server: shown as they are, never as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet("font-weight: bold");
    auto* progress = new QProgressBar(panel);
    progress->setRange(0, 100);
    auto* button = new QPushButton(panel);
    auto* more = new QPushButton("...", panel);
    more->setFixedWidth(28);
    // Each button keeps its row's index, which matches the model's row only until the next
    // rebuild.
    connect(button, &QPushButton::clicked, this, [this, index] { Press(index); });
    connect(more, &QPushButton::clicked, this, [this, index] { ShowMenu(index); });
    line->addWidget(label, 1);
    line->addWidget(progress);
    line->addWidget(button);
    line->addWidget(more);
    // Inserted before the trailing stretch: with only the header and stretch, count() is 2 and the
    // first row goes to index 1, after the header.
    rowsLayout_->insertWidget(rowsLayout_->count() - 1, panel);
    rows_.push_back({panel, label, progress, button, more});
  }
}

QPushButton& UpdatesWindow::RowButton(std::size_t row) const {
  // at() throws std::out_of_range for a row that has no widgets.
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
  // The model decides what a press does; a download comes back only when one should start.
  if (const auto download = model_.Press(row, ui_)) Run(download);
  Mirror();
}

void UpdatesWindow::Run(const std::shared_ptr<webupdate::RowDownload>& download) {
  InBackground([this, download] {
    // The progress callback runs on the worker; each percent is queued to the window thread, where
    // the model records it.
    const webupdate::DownloadResult result = download->Run([this, download](int percent) {
      QMetaObject::invokeMethod(
          this,
          [this, download, percent] {
            model_.DownloadProgress(*download, percent);
            Mirror();
          },
          Qt::QueuedConnection);
    });
    // Queued after every progress step from this thread, so the model sees the end after the last
    // percent.
    QMetaObject::invokeMethod(
        this,
        [this, download, result] {
          model_.DownloadEnded(*download, result, ui_);
          Mirror();
        },
        Qt::QueuedConnection);
  });
}

void UpdatesWindow::InBackground(std::function<void()> work) {
  // Without a runner each piece of work gets a thread kept for the destructor to join.
  if (runInBackground_) {
    runInBackground_(std::move(work));
  } else {
    threads_.emplace_back(std::move(work));
  }
}

void UpdatesWindow::ShowMenu(std::size_t row) {
  // Taken before the menu lets events run, which may replace the rows.
  const std::string description = model_.Description(row);
  const std::filesystem::path location = model_.FileLocation(row);
  QMenu menu(this);
  QAction* describe = menu.addAction("Description");
  QAction* open = menu.addAction("Open File Location");
  open->setEnabled(model_.FileLocationEnabled(row));
  // exec runs a nested event loop until the menu closes; a null choice does nothing.
  QAction* chosen = menu.exec(QCursor::pos());
  if (chosen == describe) {
    ui_.Tell(webupdate::BoxKind::kInformation, description);
  } else if (chosen == open) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(ToQt(location.string())));
  }
}

void UpdatesWindow::Refresh() {
  {
    const QSignalBlocker blockDontShow(dontShow_);
    const QSignalBlocker blockOnlyMain(onlyMain_);
    dontShow_->setChecked(model_.options().dontShowOnStartup);
    onlyMain_->setChecked(model_.options().onlyMainProgram);
  }
  const auto& rows = model_.rows();
  // Only rows present in both are refreshed, so model rows beyond the widgets stay unshown until
  // the next rebuild.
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
    // A fresh palette each time, so a bar that leaves the failed state loses the failed colour.
    widgets.progress->setPalette(bar);
    for (QWidget* control :
         std::initializer_list<QWidget*>{widgets.button, widgets.more, widgets.progress}) {
      control->setEnabled(row.controlsEnabled());
    }
  }
  downloadAll_->setEnabled(model_.DownloadAllEnabled());
  // Emitted after every refresh, whether or not anything changed.
  emit RowsChanged();
}

}  // namespace otpix::app
