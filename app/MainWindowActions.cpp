// The main window's buttons, menus and boxes: each user action goes to the model through the
// gate, and Mirror shows the model's state afterwards.
#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTime>

#include "app/AboutBox.h"
#include "app/FuseStringEdit.h"
#include "app/MainWindow.h"
#include "app/MessageListView.h"
#include "app/OptionPanelView.h"
#include "app/QtText.h"
#include "app/SelectionWindow.h"
#include "app/frames/FrameView.h"
#include "devicedata/AnsiText.h"
#include "editor/OrderNumber.h"

namespace otpix::app {
namespace {

// Device data keeps its texts in an ANSI encoding, so they pass through devicedata::AnsiToUtf8
// before they become a QString.
QString Ansi(std::string_view text) {
  return ToQt(devicedata::AnsiToUtf8(text));
}

// Shows items and a choice in a drop-down without raising its user signals.
void MirrorCombo(QComboBox* box, const devicedata::StringList& items, std::optional<int> index) {
  // The blocker stops clear, addItems and setCurrentIndex from raising the box's signals while the
  // model's state is copied in. The activated signal is never raised by these calls anyway.
  const QSignalBlocker blocker(box);
  QStringList wanted;
  for (const std::string& item : items) wanted << Ansi(item);
  QStringList shown;
  for (int k = 0; k < box->count(); ++k) shown << box->itemText(k);
  // The items are replaced only when their texts differ, so mirroring an unchanged list does no
  // clear and re-add.
  if (shown != wanted) {
    box->clear();
    box->addItems(wanted);
  }
  // No choice (nullopt) becomes -1, which leaves the box showing no item.
  box->setCurrentIndex(index.value_or(-1));
}

// This undoes MirrorCombo's mapping: Qt's -1 for "no item" becomes nullopt, and any other index
// stays as it is. For example, 2 gives 2 and -1 gives nullopt.
std::optional<int> ComboChoice(int index) {
  return index < 0 ? std::nullopt : std::optional<int>(index);
}

// The user's time format without the time zone, as a clock on the desk shows it.
QString LongTime() {
  // Taking every 't' out of the pattern drops the time-zone field. For example, "HH:mm:ss t"
  // becomes "HH:mm:ss ", and trimming gives "HH:mm:ss".
  QString format = QLocale::system().timeFormat(QLocale::LongFormat);
  format.remove('t');
  return QLocale::system().toString(QTime::currentTime(), format.trimmed());
}

}  // namespace

// The window shows how every workflow ended through the messages it gives; the outcome the
// command line takes its exit status from decides nothing here.
void MainWindow::ConnectActions() {
  // The lambdas below use this reference to reach the editor's parts directly, instead of going
  // through model_ each time.
  editor::ConfigurationEditor& editor = model_->Editor();
  // Every model action goes through Offer. While another call is in progress, a click is dropped,
  // not queued. The model's result is thrown away because its messages already tell the user.
  connect(programButton_, &QPushButton::clicked, this,
          [this] { Offer([this] { static_cast<void>(model_->ProgramButtonClick()); }); });
  connect(readButton_, &QPushButton::clicked, this,
          [this] { Offer([this] { static_cast<void>(model_->ReadButtonClick()); }); });
  // Clearing the list, Close and Exit do not touch the model, so they bypass the gate and work
  // even while a workflow runs.
  connect(clearButton_, &QPushButton::clicked, messages_, &MessageListView::ClearMessages);
  connect(closeButton_, &QPushButton::clicked, this, &QWidget::close);
  connect(exit_, &QAction::triggered, this, &QWidget::close);
  connect(resetButton_, &QPushButton::clicked, this,
          [this] { Offer([this] { static_cast<void>(model_->ResetButtonClick()); }); });
  connect(optionsButton_, &QPushButton::clicked, this,
          [this] { moreOptionsMenu_->popup(QCursor::pos()); });
  connect(match_, &QAction::triggered, this, [this] {
    Offer([this] { static_cast<void>(model_->DuplicateChipConfiguration1Click()); });
  });
  connect(showDeviceId_, &QAction::triggered, this,
          [this] { Offer([this] { static_cast<void>(model_->ShowDevIDClick()); }); });
  connect(selectDevice_, &QAction::triggered, this,
          [this] { Offer([this] { static_cast<void>(model_->Selectdevice1Click()); }); });
  // The About box runs modally straight from the action, outside the gate.
  connect(about_, &QAction::triggered, about_box_.get(), &QDialog::exec);
  connect(load_, &QAction::triggered, this, &MainWindow::LoadClick);
  connect(save_, &QAction::triggered, this, &MainWindow::SaveClick);
  connect(exportButton_, &QPushButton::clicked, this, &MainWindow::ExportClick);
  connect(orderInfoButton_, &QPushButton::clicked, this,
          [this] { Offer([this] { editor::ShowOrderingInstructions(*this); }); });

  // One button toggles the mode. The Simple and Advanced menu items set the mode explicitly, and
  // Mirror ticks whichever one holds.
  connect(modeButton_, &QPushButton::clicked, this,
          [this, &editor] { Offer([&editor] { editor.Modes().Toggle(); }); });
  connect(simple_, &QAction::triggered, this, [this, &editor] {
    Offer([&editor] { static_cast<void>(editor.Modes().SwitchToSimple()); });
  });
  connect(advanced_, &QAction::triggered, this,
          [this, &editor] { Offer([&editor] { editor.Modes().SwitchToAdvanced(); }); });

  // The panel reports the row's position and the index chosen in its drop-down. Both are passed on
  // unchanged to the model.
  connect(panel_, &OptionPanelView::choiceActivated, this, [this, &editor](int row, int index) {
    Offer([&editor, row, index] { editor.Model().ChooseInDropDown(row, index); });
  });
  // textEdited is raised only by the user's typing, never by setText. Because of that, Mirror
  // writing the text back does not loop into SetText again.
  connect(fuseEdit_, &QLineEdit::textEdited, this, [this, &editor](const QString& text) {
    Offer([&editor, text] { static_cast<void>(editor.Box().SetText(FromQt(text))); });
  });
  // A key touch bypasses the gate. It only recolours the fuse box and mirrors, so it also works
  // during a workflow.
  connect(fuseEdit_, &FuseStringEdit::keyTouched, this, [this, &editor] {
    editor.Box().UpdateColour();
    Mirror();
  });
  // Enter in the fuse box and the Set Selection button share this one action, so both do exactly
  // the same thing.
  const auto setSelection = [this, &editor] {
    Offer([&editor] { static_cast<void>(editor.Entry().SetSelection()); });
  };
  connect(fuseEdit_, &FuseStringEdit::enterPressed, this, setSelection);
  connect(setSelectionButton_, &QPushButton::clicked, this, setSelection);
  // activated is raised only by the user. MirrorCombo's changes therefore never come back here as
  // a package or bulk change.
  connect(packageCombo_, &QComboBox::activated, this, [this, &editor](int index) {
    Offer([&editor, index] { editor.Order().PackageChanged(ComboChoice(index)); });
  });
  connect(bulkCombo_, &QComboBox::activated, this, [this, &editor](int index) {
    Offer([&editor, index] { editor.Order().BulkChanged(ComboChoice(index)); });
  });
}

void MainWindow::Mirror() {
  // Mirror can be called before the model exists, for example by a frame or a gate callback during
  // setup.
  if (!model_) return;
  editor::ConfigurationEditor& editor = model_->Editor();
  const editor::OptionPanel& panel = editor.Model().Panel();
  // The flag is consumed here. PanelRebuilt sets it, and only the next Mirror rebuilds the rows
  // and clears it again.
  const bool rebuild = std::exchange(rebuildRows_, false);
  panel_->Mirror(panel, rebuild);
  // Rebuilt rows are new widgets, so the tab chain has to be linked again.
  if (rebuild) OrderTabStops();
  // A rebuild retires the old rows' value boxes. Applying the kept read values again creates boxes
  // for the new rows.
  panel_->ShowReadValues(readValues_, panel.advancedMode);
  panel_->SetHeader(ToQt(deviceCaption_), ToQt(editor.Box().Label()));
  fuseEdit_->Mirror(ToQt(editor.Box().Text()), editor.Box().Red());

  const editor::OrderNumber& order = editor.Order();
  MirrorCombo(packageCombo_, model_->Definition().FPackaging.PackageType, order.PackageIndex());
  MirrorCombo(bulkCombo_, order.BulkItems(), order.BulkIndex());
  // The order number is set only when it changed. Otherwise every Mirror would move the cursor
  // back to the start.
  if (const QString number = Ansi(order.PartNumber()); orderEdit_->text() != number) {
    orderEdit_->setText(number);
    orderEdit_->setCursorPosition(0);  // read from its start, also when it is wider than the box
  }

  // The mode controls exist only for a chip with a special frame. With the Normal layout, both
  // menu items are disabled and unchecked.
  const bool frame = layout_ != workflows::PanelLayout::Normal;
  modeButton_->setVisible(frame);
  modeButton_->setText(editor.Modes().ButtonCaption());
  simple_->setEnabled(frame);
  advanced_->setEnabled(frame);
  simple_->setChecked(frame && !panel.advancedMode);
  advanced_->setChecked(frame && panel.advancedMode);

  // mainPanel_ stays hidden until PanelRebuilt shows it. Until then, the guide takes its place,
  // and Reset and Export have no chip to act on.
  const bool chipShown = !mainPanel_->isHidden();
  guide_->setVisible(!chipShown);
  resetButton_->setEnabled(chipShown);
  exportButton_->setEnabled(chipShown);
}

void MainWindow::OrderTabStops() {
  // The tab order is: fuse box first, then the frame's focusable controls, then each row's
  // drop-down, then the fixed buttons and boxes.
  std::vector<QWidget*> stops{fuseEdit_};
  if (frameView_) {
    for (QWidget* control : frameView_->findChildren<QWidget*>()) {
      // Not the drop-downs' lists, which are windows of their own.
      if (control->window() == this && (control->focusPolicy() & Qt::TabFocus)) {
        stops.push_back(control);
      }
    }
  }
  for (int row = 0; row < panel_->RowCount(); ++row) stops.push_back(panel_->DropDown(row));
  stops.insert(stops.end(),
               {modeButton_, setSelectionButton_, programButton_, readButton_, clearButton_,
                closeButton_, resetButton_, optionsButton_, packageCombo_, bulkCombo_,
                exportButton_, orderInfoButton_, messages_});
  // Each stop is linked to the next one. For the stops a, b, c, this sets a→b and then b→c.
  for (std::size_t k = 1; k < stops.size(); ++k) QWidget::setTabOrder(stops[k - 1], stops[k]);
}

void MainWindow::ChooseChip(const std::string& device) {
  // A busy gate would drop the choice silently, so it is checked here to bring the selection
  // window back.
  if (services_.gate.Busy()) {
    selection_->show();  // a workflow runs: the choice is not taken, so it may be made again
    return;
  }
  Offer([this, device] { static_cast<void>(model_->ChooseDevice(device)); });
}

void MainWindow::BuildSelectionWindow() {
  // The selection window gets its actions as callbacks into this window. chipShown tells it
  // whether the main panel is showing.
  selection_ = std::make_unique<SelectionWindow>(
      this,
      SelectionWindowActions{.choose = [this](const std::string& device) { ChooseChip(device); },
                             .firmwareUpdate =
                                 [this] {
                                   // The message list says whether the updater started.
                                   Offer([this] { static_cast<void>(model_->DoFirmwareUpdate()); });
                                 },
                             .about = [this] { about_box_->exec(); },
                             .exit = [this] { close(); },
                             .chipShown = [this] { return !mainPanel_->isHidden(); }});
}

void MainWindow::LoadClick() {
  // The file dialog opens inside the gate, so nothing else reaches the model while the dialog is
  // open. A cancelled dialog gives no path, and nothing is loaded.
  Offer([this] {
    const auto path = services_.dialogs.OpenFile(this, {"KSC Files (*.ksc)", "", ""});
    if (path) static_cast<void>(model_->LoadConfiguration(*path));
  });
}

void MainWindow::SaveClick() {
  Offer([this] {
    // The proposed file name is the device caption followed by ".ksc".
    const auto path =
        services_.dialogs.SaveFile(this, {"KSC Files (*.ksc)", "ksc", deviceCaption_ + ".ksc"});
    if (path) static_cast<void>(model_->SaveConfiguration(*path));
  });
}

void MainWindow::ExportClick() {
  Offer([this] {
    const auto path =
        services_.dialogs.SaveFile(this, {"Text Files (*.txt)", "txt", deviceCaption_ + ".txt"});
    // Cancelling the dialog exports nothing.
    if (!path) return;
    const QLocale locale = QLocale::system();
    // The date (in the system's short format) and the time (from LongTime) go to the model as
    // ready-made strings.
    static_cast<void>(model_->ExportOrder(
        *path, FromQt(locale.toString(QDate::currentDate(), QLocale::ShortFormat)),
        FromQt(LongTime())));
  });
}

}  // namespace otpix::app
