/*
 * Lays out the option panel. Two header bars sit on top: one for the options, with the device
 * caption and selection label, and one for the IC data, with its code. Below them, a scroll area
 * holds a RowsCanvas with one title, one drop-down and an optional read-value box per row. Mirror
 * rebuilds the rows only when their count or titles differ, then copies captions, choices and
 * enabled states into the drop-downs with signals blocked. PlaceRows positions every row by
 * kRowPitch. An optional frame widget laid over the top hides the rows it covers and pushes the
 * rest down.
 */
#include "app/OptionPanelView.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QSignalBlocker>
#include <utility>

#include "app/Fonts.h"
#include "app/QtText.h"
#include "app/frames/PanelColumns.h"
#include "devicedata/AnsiText.h"

namespace otpix::app {
namespace {

// Geometry of the panel at 96 dpi; Qt scales it for the screen.
constexpr int kHeaderHeight = 24;
// Each row is this many pixels tall. The canvas draws a line at every multiple of it from top.
constexpr int kRowPitch = 22;
constexpr int kColumn = 265;  // where the drop-downs start; the titles' width
constexpr int kValueWidth = 262;

const QColor kLines(0x40, 0x40, 0x40);
const QColor kSilver(0xC0, 0xC0, 0xC0);
const QColor kDiffersSimple(0xEB, 0x2F, 0x0E);
const QColor kDiffersAdvanced(0xFF, 0x00, 0x00);

QString Ansi(std::string_view text) {
  return ToQt(devicedata::AnsiToUtf8(text));
}

QLabel* HeaderText(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  label->setFont(PixelFont(kWindowFont, 13, true));
  return label;
}

// The bar gets a filled background and a horizontal layout. Callers add their labels through
// bar->layout().
QWidget* HeaderBar(QWidget* parent) {
  auto* bar = new QWidget(parent);
  bar->setAutoFillBackground(true);
  QPalette palette = bar->palette();
  palette.setColor(QPalette::Window, QColor(0xE1, 0xE6, 0xEC));
  bar->setPalette(palette);
  auto* layout = new QHBoxLayout(bar);
  layout->setContentsMargins(6, 0, 6, 0);
  layout->setSpacing(8);
  return bar;
}

}  // namespace

// The rows' own surface: titles, drop-downs and value boxes at their places and the lines
// between the rows.
class RowsCanvas final : public QWidget {
 public:
  using QWidget::QWidget;
  int rows = 0;  // the rows drawn, from top down
  // The y position of the first shown row, below the frame when there is one.
  int top = 0;
  bool silver = false;

 protected:
  void paintEvent(QPaintEvent*) override {
    if (rows == 0) return;
    QPainter painter(this);
    painter.setPen(QPen(silver ? kSilver : kLines, 1));
    // For example, top 0 and 3 rows give a bottom of 66. The horizontal lines fall at 0, 22, 44
    // and 66, which is four lines for three rows.
    const int bottom = top + rows * kRowPitch;
    painter.drawLine(1, top, 1, bottom);
    for (int y = top; y <= bottom; y += kRowPitch) painter.drawLine(2, y, kColumn - 2, y);
    painter.setPen(QPen(QColor(0xB4, 0xB4, 0xB4), 1));
    // This vertical line parts the options column from the IC data column across the canvas's full
    // height.
    painter.drawLine(kOptionsWidth - 1, 0, kOptionsWidth - 1, height());
  }
};

OptionPanelView::OptionPanelView(QWidget* parent) : QWidget(parent) {
  QWidget* options = HeaderBar(this);
  options->setGeometry(0, 0, kOptionsWidth, kHeaderHeight);
  // The cast relies on HeaderBar always giving the bar a QHBoxLayout.
  auto* optionsLayout = static_cast<QHBoxLayout*>(options->layout());
  optionsLayout->addWidget(HeaderText("Options:", options));
  deviceLabel_ = HeaderText("", options);
  deviceLabel_->setObjectName("Label4");
  optionsLayout->addWidget(deviceLabel_);
  optionsLayout->addStretch();
  selectionLabel_ = HeaderText("", options);
  selectionLabel_->setObjectName("SelectionConfigLabel");
  optionsLayout->addWidget(selectionLabel_);

  QWidget* icData = HeaderBar(this);
  // The IC data bar starts one pixel left of the options width, so the two bars share their border
  // pixel.
  icData->setGeometry(kOptionsWidth - 1, 0, kIcDataWidth, kHeaderHeight);
  auto* icLayout = static_cast<QHBoxLayout*>(icData->layout());
  icLayout->addWidget(HeaderText("IC Data:", icData));
  icLayout->addStretch();
  icDataCode_ = HeaderText("", icData);
  icDataCode_->setObjectName("ICDataConfigLabel");
  icLayout->addWidget(icDataCode_);

  scroll_ = new QScrollArea(this);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The canvas is not resized by the scroll area. PlaceRows sets its height itself.
  scroll_->setWidgetResizable(false);
  canvas_ = new RowsCanvas;
  canvas_->resize(kOptionsWidth + kIcDataWidth - 1, 0);
  scroll_->setWidget(canvas_);
}

void OptionPanelView::resizeEvent(QResizeEvent*) {
  // The scroll area starts 2 pixels below the header bars and fills the rest of the panel.
  scroll_->setGeometry(0, kHeaderHeight + 2, width(), height() - kHeaderHeight - 2);
  PlaceRows();
}

int OptionPanelView::FrameHeight() const {
  // The frame takes the larger of its minimum height and its size hint, or 0 when there is no
  // frame.
  return frame_ ? std::max(frame_->minimumHeight(), frame_->sizeHint().height()) : 0;
}

void OptionPanelView::PlaceRows() {
  if (frame_) frame_->setGeometry(0, 0, width(), FrameHeight());
  const int covered = frame_ ? coveredRows_ : 0;
  // The frame sits at the panel's origin and covers the headers too, while the rows live in the
  // scroll area below them. For example, a frame 120 pixels tall puts the first shown row at 120 −
  // 24 − 2 = 94.
  const int firstTop = frame_ ? std::max(0, FrameHeight() - kHeaderHeight - 2) : 0;
  for (std::size_t k = 0; k < rows_.size(); ++k) {
    const Row& row = rows_[k];
    const bool shown = static_cast<int>(k) >= covered;  // the frame edits the rows under it
    // Covered rows get negative tops but are hidden. With 2 covered rows, row 2 lands at firstTop.
    const int top = firstTop + (static_cast<int>(k) - covered) * kRowPitch;
    row.title->setGeometry(6, top + 1, kColumn - 8, kRowPitch - 1);
    row.dropDown->setGeometry(kColumn, top, kOptionsWidth - kColumn - 4, kRowPitch);
    row.title->setVisible(shown);
    row.dropDown->setVisible(shown);
    if (row.value) {
      row.value->setGeometry(kOptionsWidth + 1, top, kValueWidth - 4, kRowPitch);
      row.value->setVisible(shown);
    }
  }
  // The clamp keeps the count at 0 when the frame covers more rows than exist.
  const int shownRows = std::max(0, static_cast<int>(rows_.size()) - covered);
  canvas_->rows = shownRows;
  canvas_->top = firstTop;
  canvas_->resize(canvas_->width(),
                  std::max(firstTop + shownRows * kRowPitch + 2, scroll_->viewport()->height()));
  canvas_->update();
}

int OptionPanelView::FocusedRow() const {
  // Returns the row whose drop-down, or that drop-down's open list, has the keyboard focus, or -1
  // when no row has it.
  const QWidget* focus = QApplication::focusWidget();
  for (std::size_t k = 0; focus != nullptr && k < rows_.size(); ++k) {
    // A choice made in the open list: the list has the keyboard until it closes.
    const QComboBox* box = rows_[k].dropDown;
    if (box == focus || box->view() == focus) return static_cast<int>(k);
  }
  return -1;
}

void OptionPanelView::Retire(QWidget* widget) {
  if (widget == nullptr) return;
  // Cutting the widget's connections to the panel keeps a retired drop-down from raising
  // choiceActivated with an old row index.
  disconnect(widget, nullptr, this, nullptr);
  widget->hide();
  // The widget is deleted only when control returns to the event loop, after any signal it is
  // still raising has finished.
  widget->deleteLater();
}

void OptionPanelView::Rebuild(const editor::OptionPanel& panel) {
  // The user's choice in a drop-down can change the rows, so the drop-down that is still
  // raising its signal may be among the old ones: they go once control is back in the event
  // loop. The keyboard stays on the row it was on.
  const int focusedRow = FocusedRow();
  // The old rows are moved out, and the new rows are built into an empty rows_.
  std::vector<Row> old = std::exchange(rows_, {});
  const QFont titleFont = PixelFont(kTitleFont, 11, false);
  const QFont choiceFont = PixelFont(kChoiceFont, 11, false);
  for (std::size_t k = 0; k < panel.rows.size(); ++k) {
    Row row;
    row.title = new QLabel(Ansi(panel.rows[k].title), canvas_);
    row.title->setTextFormat(Qt::PlainText);
    row.title->setFont(titleFont);
    row.dropDown = new QComboBox(canvas_);
    row.dropDown->setFont(choiceFont);
    row.dropDown->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    const int index = static_cast<int>(k);
    // activated is raised by the user's choice only, never by the mirroring below.
    connect(row.dropDown, &QComboBox::activated, this,
            [this, index](int choice) { emit choiceActivated(index, choice); });
    rows_.push_back(row);
  }
  PlaceRows();
  // Focus moves to the same position in the new rows, provided that row still exists.
  if (focusedRow >= 0 && focusedRow < RowCount()) DropDown(focusedRow)->setFocus();
  // The old rows are retired only after the new ones are placed and focused.
  for (const Row& row : old) {
    Retire(row.title);
    Retire(row.dropDown);
    Retire(row.value);
  }
}

void OptionPanelView::Mirror(const editor::OptionPanel& panel, bool rebuild) {
  // A rebuild happens when it is forced, when the row count changes, or when any title differs
  // once converted from ANSI.
  bool sameRows = !rebuild && rows_.size() == panel.rows.size();
  for (std::size_t k = 0; sameRows && k < rows_.size(); ++k) {
    sameRows = rows_[k].title->text() == Ansi(panel.rows[k].title);
  }
  if (!sameRows) Rebuild(panel);
  canvas_->silver = panel.silverLines;
  for (std::size_t k = 0; k < rows_.size(); ++k) {
    const editor::PanelRow& model = panel.rows[k];
    QComboBox* box = rows_[k].dropDown;
    const QSignalBlocker blocker(box);
    QStringList captions;
    for (const std::string& caption : model.captions) captions << Ansi(caption);
    QStringList shown;
    for (int i = 0; i < box->count(); ++i) shown << box->itemText(i);
    // As with the other drop-downs, the items are replaced only when the captions differ.
    if (shown != captions) {
      box->clear();
      box->addItems(captions);
    }
    box->setCurrentIndex(model.shown);
    // A drop-down is enabled only when both its row and the panel's labels are enabled.
    box->setEnabled(model.enabled && panel.labelsEnabled);
    rows_[k].title->setEnabled(panel.labelsEnabled);
  }
  canvas_->update();
}

void OptionPanelView::ShowReadValues(const std::vector<workflows::ReadValueBox>& boxes,
                                     bool advancedMode) {
  for (std::size_t k = 0; k < rows_.size(); ++k) {
    Row& row = rows_[k];
    // Rows beyond the given boxes lose their value box. For example, 5 rows with 3 boxes retire
    // the boxes of rows 3 and 4.
    if (k >= boxes.size()) {
      Retire(std::exchange(row.value, nullptr));
      continue;
    }
    if (!row.value) {
      row.value = new QLineEdit(canvas_);
      row.value->setReadOnly(true);
      // ClickFocus keeps the box out of the tab chain while still letting the user click it and
      // select its text.
      row.value->setFocusPolicy(Qt::ClickFocus);
      row.value->setFont(PixelFont(kChoiceFont, 11, false));
    }
    row.value->setText(Ansi(boxes[k].text));
    // Long values are shown from their start.
    row.value->setCursorPosition(0);
    QPalette palette = row.value->palette();
    // A value that differs is drawn in one of two reds, depending on the mode. Any other value is
    // black.
    const QColor text = !boxes[k].differs ? QColor(Qt::black)
                        : advancedMode    ? kDiffersAdvanced
                                          : kDiffersSimple;
    palette.setColor(QPalette::Text, text);
    // The box background is white in advanced mode and light grey in simple mode.
    palette.setColor(QPalette::Base, advancedMode ? QColor(Qt::white) : QColor(0xF0, 0xF0, 0xF0));
    row.value->setPalette(palette);
  }
  // Newly created value boxes still need their positions.
  PlaceRows();
}

void OptionPanelView::SetHeader(const QString& deviceCaption, const QString& selectionLabel) {
  deviceLabel_->setText(deviceCaption);
  selectionLabel_->setText(selectionLabel);
}

void OptionPanelView::SetIcDataCode(const QString& code) {
  icDataCode_->setText(code);
}

void OptionPanelView::SetFrame(QWidget* frame, int coveredRows) {
  // A replaced frame is only hidden, not deleted. The panel does not own it.
  if (frame_ && frame_ != frame) frame_->hide();
  frame_ = frame;
  coveredRows_ = coveredRows;
  if (frame_) {
    // The frame is parented to the panel, not the canvas, so it stays on top and does not scroll
    // with the rows.
    frame_->setParent(this);
    frame_->setAutoFillBackground(true);  // nothing of the panel shows through
    frame_->raise();
    frame_->show();
  }
  PlaceRows();
}

QComboBox* OptionPanelView::DropDown(int row) const {
  // at throws std::out_of_range for a row outside the built rows.
  return rows_.at(static_cast<std::size_t>(row)).dropDown;
}

QLabel* OptionPanelView::Title(int row) const {
  return rows_.at(static_cast<std::size_t>(row)).title;
}

QLineEdit* OptionPanelView::ValueBox(int row) const {
  // The result is null for a row that has no read-value box.
  return rows_.at(static_cast<std::size_t>(row)).value;
}

}  // namespace otpix::app
