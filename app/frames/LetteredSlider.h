#pragma once

#include <QColor>
#include <QLabel>
#include <QSlider>
#include <QWidget>
#include <vector>

#include "families/FrameData.h"

namespace otpix::app {

// A horizontal slider with the letters of its scales printed under the positions they mark.
// It only shows: the frame view sets position, enabling and colours.
class LetteredSlider : public QWidget {
 public:
  LetteredSlider(const families::SliderData& data, QWidget* parent);

  QSlider* Slider() const { return slider_; }
  // The letters of one scale of the slider's data.
  const std::vector<QLabel*>& Letters(int scale) const {
    return letters_[static_cast<std::size_t>(scale)];
  }
  std::size_t Scales() const { return letters_.size(); }
  void SetLetterColour(int scale, const QColor& colour);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void PlaceLetters();

  const families::SliderData& data_;
  QSlider* slider_;
  std::vector<std::vector<QLabel*>> letters_;  // per scale
};

}  // namespace otpix::app
