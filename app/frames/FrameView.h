#pragma once

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QWidget>
#include <functional>
#include <vector>

#include "app/frames/LetteredSlider.h"
#include "editor/SpecialFrame.h"

namespace otpix::app {

// The special option frame of a KSC520 or KSC540 as a widget. It decides nothing: it mirrors
// the frame model (with the controls' signals blocked) and hands the user's actions to it: a
// drop-down's activation, a slider's press, release, entry and every slider action (drag, key,
// wheel). After each action it mirrors again and tells the window, which redraws the panel.
class FrameView : public QWidget {
 public:
  FrameView(editor::SpecialFrame& frame, QWidget* parent = nullptr);

  // Shows the model's state; the window calls it on the editor's SpecialFrameChanged notice.
  void Mirror();
  // Runs after every user action, once the view shows its outcome.
  std::function<void()> onUserChange;

  QComboBox* SensitivityBox() const { return sensitivity_; }
  QComboBox* OutputModeBox() const { return outputMode_; }
  QComboBox* ProxLevelBox() const { return proxLevel_; }
  QComboBox* T04Box() const { return t04_; }  // nullptr on the KSC540
  QLabel* Description() const { return description_; }
  QLabel* DisabledNote() const { return note_; }
  QSlider* Slider(families::FrameSlider id) const;
  QSlider* ReadMark(families::FrameSlider id) const;
  QLabel* ReadText(int index) const { return readTexts_[static_cast<std::size_t>(index)]; }
  QWidget* IcDataArea() const { return icData_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct SliderRow {
    families::FrameSlider id;
    QLabel* caption;
    LetteredSlider* slider;
    LetteredSlider* mark;
  };

  QComboBox* AddDropDown(QGridLayout* grid, int row, const QString& label);
  void AddSlider(const families::SliderData& data, QGridLayout* grid, int row);
  void UserChanged();
  QColor ColourOf(editor::FrameColour colour) const;
  void Paint(QWidget* widget, editor::FrameColour colour) const;
  void MirrorReadMarks();

  editor::SpecialFrame& frame_;
  QComboBox* sensitivity_;
  QComboBox* outputMode_;
  QComboBox* proxLevel_;
  QComboBox* t04_ = nullptr;
  QLabel* description_;
  QLabel* note_;
  QLabel* touchCaption_;
  QLabel* proxCaption_;
  std::vector<QLabel*> scaleWords_;  // "Least" and "Most"
  std::vector<SliderRow> sliders_;
  QWidget* icData_;
  std::vector<QLabel*> readTexts_;  // sensitivity, output mode, prox level
};

}  // namespace otpix::app
