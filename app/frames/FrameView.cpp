/*
 * Builds a special option frame's widgets from the frame's data and keeps them in step with an
 * editor::SpecialFrame model. The constructor lays out a column of controls (drop-downs and
 * lettered sliders) beside an IC data box of read texts and read marks, wires each control to the
 * model and calls Mirror. A user action reaches the model first. UserChanged then mirrors the
 * model back into every widget with their signals blocked, so those writes raise no new actions,
 * and calls onUserChange. Colours come from the model as FrameColour values, and Paint puts them
 * into widget palettes.
 */
#include "app/frames/FrameView.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

#include "app/frames/PanelColumns.h"

namespace otpix::app {
namespace {

using editor::FrameColour;

// The size is passed explicitly, so the view need not end in a null character.
QString Text(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Replaces all entries in order, so an entry's index is its position in entries: the index that
// activated hands to the model and that Mirror passes to setCurrentIndex.
template <typename Entries>
void Fill(QComboBox* box, const Entries& entries) {
  box->clear();
  for (const auto& entry : entries) box->addItem(Text(entry));
}

}  // namespace

FrameView::FrameView(editor::SpecialFrame& frame, QWidget* parent)
    : QWidget(parent), frame_(frame) {
  const families::FrameData& frameData = frame.Data();
  // Two columns as wide as the option panel's: the controls over the options, the read marks
  // over the IC data.
  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  auto* left = new QWidget(this);
  auto* grid = new QGridLayout(left);
  grid->setContentsMargins(8, 4, 8, 4);
  grid->setVerticalSpacing(0);
  // The two widths are stretch factors, so the columns share the width in the proportion 536 to
  // 266.
  outer->addWidget(left, kOptionsWidth);

  auto* chip = new QLabel(Text(frameData.chip), left);
  QFont bold = chip->font();
  bold.setBold(true);
  chip->setFont(bold);
  grid->addWidget(chip, 0, 0);

  sensitivity_ = AddDropDown(grid, 1, "Sensitivity Selection:");
  Fill(sensitivity_, families::kSensitivityEntries);
  note_ = new QLabel("Touch and Prox sliders are disabled", left);
  QSizePolicy keepsItsPlace = note_->sizePolicy();
  keepsItsPlace.setRetainSizeWhenHidden(true);  // the frame does not shift when the note goes
  note_->setSizePolicy(keepsItsPlace);
  grid->addWidget(note_, 1, 2);
  outputMode_ = AddDropDown(grid, 2, "Output Mode:");
  description_ = new QLabel(left);
  grid->addWidget(description_, 2, 2);

  // Rows 0 to 2 hold the chip name and the first two drop-downs; row counts on from the Touch
  // caption at 3.
  int row = 3;
  touchCaption_ = new QLabel("Touch", left);
  touchCaption_->setFont(bold);
  grid->addWidget(touchCaption_, row++, 0);
  proxCaption_ = new QLabel("Prox", left);
  proxCaption_->setFont(bold);
  // The T04 drop-down (only with hasT04) and the Prox caption go in once, before the first "Prox"
  // slider. With two Touch sliders, one Prox slider and T04, the sliders take rows 4 and 5, T04
  // row 6, the caption row 7, the Prox slider row 8 and Prox Level row 9.
  bool proxStarted = false;
  for (const families::SliderData& slider : frameData.sliders) {
    if (slider.group == "Prox" && !proxStarted) {
      proxStarted = true;
      if (frameData.hasT04) {
        t04_ = AddDropDown(grid, row++, "User Defined T04:");
        Fill(t04_, families::kT04Entries);
      }
      grid->addWidget(proxCaption_, row++, 0);
    }
    AddSlider(slider, grid, row++);
  }
  // Row is not advanced here because nothing follows this drop-down.
  proxLevel_ = AddDropDown(grid, row, "Prox Level Selection:");
  Fill(proxLevel_, families::kProxLevelEntries);

  auto* icBox = new QGroupBox("IC Data:", this);
  auto* icLayout = new QVBoxLayout(icBox);
  icData_ = new QWidget(icBox);
  icLayout->addWidget(icData_);
  icLayout->addStretch();
  auto* marks = new QVBoxLayout(icData_);
  for (int k = 0; k < 3; ++k) {
    auto* text = new QLabel(icData_);
    text->setFrameStyle(QFrame::Panel | QFrame::Sunken);  // the read text's box
    marks->addWidget(text);
    readTexts_.push_back(text);
  }
  // Runs after the loop above has filled sliders_, so every row gets its mark. The find always
  // succeeds because each row was made from an entry of frameData.sliders.
  for (SliderRow& slider : sliders_) {
    slider.mark = new LetteredSlider(
        *std::ranges::find(frameData.sliders, slider.id, &families::SliderData::id), icData_);
    // The mark only displays a value: it ignores the mouse and never takes focus, so the user
    // cannot move it.
    slider.mark->Slider()->setAttribute(Qt::WA_TransparentForMouseEvents);
    slider.mark->Slider()->setFocusPolicy(Qt::NoFocus);
    marks->addWidget(slider.mark);
  }
  outer->addWidget(icBox, kIcDataWidth);
  setMinimumHeight(frameData.height);

  // Activated is emitted only for a choice the user makes, not for setCurrentIndex, so Mirror's
  // own writes do not come back here.
  connect(sensitivity_, &QComboBox::activated, this, [this](int entry) {
    frame_.ChooseSensitivity(entry);
    UserChanged();
  });
  connect(outputMode_, &QComboBox::activated, this, [this](int entry) {
    frame_.ChooseOutputMode(entry);
    UserChanged();
  });
  connect(proxLevel_, &QComboBox::activated, this, [this](int entry) {
    frame_.ChooseProxLevel(entry);
    UserChanged();
  });
  // Connected only when the constructor created the T04 drop-down.
  if (t04_ != nullptr) {
    connect(t04_, &QComboBox::activated, this, [this](int entry) {
      frame_.ChooseT04(entry);
      UserChanged();
    });
  }
  // Fills every widget from the model's current state before the view is first shown.
  Mirror();
}

// The label goes in column 0 and the box in column 1 of the row; both are parented to the grid's
// widget.
QComboBox* FrameView::AddDropDown(QGridLayout* grid, int row, const QString& label) {
  auto* box = new QComboBox(grid->parentWidget());
  grid->addWidget(new QLabel(label, grid->parentWidget()), row, 0);
  grid->addWidget(box, row, 1);
  return box;
}

// A row is its caption in column 0 and, spanning columns 1 and 2, a line of "Least", the
// stretching slider and "Most". It is recorded without a mark; the constructor adds the marks once
// all rows exist.
void FrameView::AddSlider(const families::SliderData& sliderData, QGridLayout* grid, int row) {
  QWidget* parent = grid->parentWidget();
  auto* caption = new QLabel(Text(sliderData.caption), parent);
  auto* line = new QWidget(parent);
  auto* layout = new QHBoxLayout(line);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* least = new QLabel("Least", line);
  auto* slider = new LetteredSlider(sliderData, line);
  auto* most = new QLabel("Most", line);
  layout->addWidget(least);
  layout->addWidget(slider, 1);
  layout->addWidget(most);
  scaleWords_.insert(scaleWords_.end(), {least, most});
  grid->addWidget(caption, row, 0);
  grid->addWidget(line, row, 1, 1, 2);
  sliders_.push_back({sliderData.id, caption, slider, nullptr});

  QSlider* control = slider->Slider();
  control->setToolTip(Text(sliderData.hint));
  // Lets eventFilter see the mouse entering this control.
  control->installEventFilter(this);
  const families::FrameSlider id = sliderData.id;
  // Only the release counts as a user change; value changes during a drag come through
  // actionTriggered.
  connect(control, &QSlider::sliderPressed, this, [this, id] { frame_.MouseDown(id); });
  connect(control, &QSlider::sliderReleased, this, [this, id] {
    frame_.MouseUp(id);
    UserChanged();
  });
  // Every drag move, key and wheel step: the model snaps or steps, the slider shows the result.
  connect(control, &QSlider::actionTriggered, this, [this, id, control](int) {
    // The action's new position is read from sliderPosition, because value has not yet taken it
    // when actionTriggered is emitted.
    frame_.MoveSlider(id, control->sliderPosition());
    control->setSliderPosition(frame_.Position(id));
    UserChanged();
  });
}

// When the mouse enters a slider, the model is told. If the model then names that slider as
// focused, the slider takes keyboard focus so that key steps reach it. The event is passed on,
// never consumed.
bool FrameView::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Enter) {
    for (const SliderRow& row : sliders_) {
      if (row.slider->Slider() != watched) continue;
      frame_.MouseEnter(row.id);
      if (frame_.Focused() == row.id) row.slider->Slider()->setFocus();
    }
  }
  return QWidget::eventFilter(watched, event);
}

// nullptr for an id that has no row in this frame.
QSlider* FrameView::Slider(families::FrameSlider id) const {
  const auto row = std::ranges::find(sliders_, id, &SliderRow::id);
  return row == sliders_.end() ? nullptr : row->slider->Slider();
}

QSlider* FrameView::ReadMark(families::FrameSlider id) const {
  const auto row = std::ranges::find(sliders_, id, &SliderRow::id);
  return row == sliders_.end() ? nullptr : row->mark->Slider();
}

// Mirror runs first, so the window's callback sees the view already showing the action's outcome.
void FrameView::UserChanged() {
  Mirror();
  if (onUserChange) onUserChange();
}

// WindowText and Highlight follow the view's own palette, and the other colours are fixed RGB
// values. Any value the switch does not list also falls through to Highlight.
QColor FrameView::ColourOf(FrameColour colour) const {
  switch (colour) {
    case FrameColour::WindowText:
      return palette().color(QPalette::WindowText);
    case FrameColour::Silver:
      return QColor(192, 192, 192);
    case FrameColour::Grey:
      return QColor(128, 128, 128);
    case FrameColour::Navy:
      return QColor(0, 0, 128);
    case FrameColour::Red:
      return QColor(255, 0, 0);
    case FrameColour::Highlight:
      break;
  }
  return palette().color(QPalette::Highlight);
}

// Both WindowText and Highlight get the colour, so labels and sliders alike show it. The enum's
// integer value is stored in the "frameColour" property.
void FrameView::Paint(QWidget* widget, FrameColour colour) const {
  QPalette palette = widget->palette();
  const QColor shade = ColourOf(colour);
  palette.setColor(QPalette::WindowText, shade);
  palette.setColor(QPalette::Highlight, shade);
  widget->setPalette(palette);
  widget->setProperty("frameColour", static_cast<int>(colour));
}

void FrameView::Mirror() {
  {
    // The blockers end at the closing brace of this block, so the index writes inside it emit no
    // signals.
    const QSignalBlocker blockSensitivity(sensitivity_);
    const QSignalBlocker blockOutput(outputMode_);
    const QSignalBlocker blockProx(proxLevel_);
    sensitivity_->setCurrentIndex(frame_.Sensitivity());
    // Refilled only when the count differs from the model's list, and before setCurrentIndex, so
    // the index points into the current entries.
    if (outputMode_->count() != static_cast<int>(frame_.OutputModes().size())) {
      Fill(outputMode_, frame_.OutputModes());
    }
    outputMode_->setCurrentIndex(frame_.OutputMode());
    proxLevel_->setCurrentIndex(frame_.ProxLevel());
    if (t04_ != nullptr) {
      const QSignalBlocker blockT04(t04_);
      t04_->setCurrentIndex(frame_.T04());
      t04_->setEnabled(frame_.T04Enabled());
    }
  }
  description_->setText(Text(frame_.Description()));
  note_->setVisible(frame_.DisabledNoteShown());
  Paint(note_, FrameColour::Red);
  Paint(touchCaption_, frame_.GroupColour());
  Paint(proxCaption_, frame_.GroupColour());
  for (QLabel* word : scaleWords_) Paint(word, frame_.TextColour());
  for (const SliderRow& row : sliders_) {
    QSlider* slider = row.slider->Slider();
    // Blocked for the writes, as the drop-downs are, so setting the slider from the model emits
    // none of its signals.
    const QSignalBlocker block(slider);
    slider->setValue(frame_.Position(row.id));
    slider->setEnabled(frame_.SliderEnabled(row.id));
    Paint(row.caption, frame_.TextColour());
    // Each scale's letters take the colour the model gives for this slider and scale index.
    for (std::size_t scale = 0; scale < row.slider->Scales(); ++scale) {
      const int index = static_cast<int>(scale);
      row.slider->SetLetterColour(index, ColourOf(frame_.LetterColour(row.id, index)));
    }
  }
  MirrorReadMarks();
}

// Shows or hides the whole IC data area. It fills the three read texts, each red when the model
// marks it as differing, and sets each read mark on the row it is against.
void FrameView::MirrorReadMarks() {
  const editor::FrameReadMarks& marks = frame_.ReadMarks();
  icData_->setVisible(marks.shown);
  // The order matches readTexts_ as the constructor built it: sensitivity, output mode, prox
  // level.
  const editor::FrameReadText* texts[] = {&marks.sensitivity, &marks.outputMode, &marks.proxLevel};
  for (std::size_t k = 0; k < readTexts_.size(); ++k) {
    readTexts_[k]->setText(Text(texts[k]->text));
    Paint(readTexts_[k], texts[k]->differs ? FrameColour::Red : FrameColour::WindowText);
  }
  for (const editor::FrameReadMark& mark : marks.marks) {
    const auto row = std::ranges::find(sliders_, mark.against, &SliderRow::id);
    // A mark against a slider that this frame does not have is skipped.
    if (row == sliders_.end()) continue;
    QSlider* slider = row->mark->Slider();
    const QSignalBlocker block(slider);
    slider->setValue(mark.position);
    Paint(slider, mark.colour);
    for (std::size_t scale = 0; scale < row->mark->Scales(); ++scale) {
      const int index = static_cast<int>(scale);
      // Letter colours for a mark come from the static MarkLetterColour, which works from the mark
      // alone.
      row->mark->SetLetterColour(index,
                                 ColourOf(editor::SpecialFrame::MarkLetterColour(mark, index)));
    }
  }
}

}  // namespace otpix::app
