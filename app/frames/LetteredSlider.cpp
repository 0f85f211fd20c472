/*
 * Builds a horizontal QSlider with one set of letter labels for each scale of the slider data;
 * each label keeps its value in a "position" property. On every resize the slider takes the top
 * strip, and the letters are placed under the values they mark.
 */
#include "app/frames/LetteredSlider.h"

#include <QStyle>
#include <QStyleOptionSlider>

namespace otpix::app {
namespace {

constexpr int kSliderHeight = 24;
constexpr int kLetterHeight = 14;

}  // namespace

LetteredSlider::LetteredSlider(const families::SliderData& sliderData, QWidget* parent)
    : QWidget(parent), data_(sliderData), slider_(new QSlider(Qt::Horizontal, this)) {
  slider_->setRange(0, sliderData.maximum);
  slider_->setSingleStep(5);  // the line size
  slider_->setPageStep(10);
  slider_->setTickInterval(10);
  slider_->setTickPosition(QSlider::TicksBelow);
  for (const families::SliderScale& scale : sliderData.scales) {
    // One vector is added per scale even when a scale has no points, so letters_ indexes stay
    // aligned with the data's scales.
    std::vector<QLabel*>& labels = letters_.emplace_back();
    for (const families::ScalePoint& point : scale.points) {
      auto* label = new QLabel(
          QString::fromUtf8(point.letter.data(), static_cast<qsizetype>(point.letter.size())),
          this);
      label->setAlignment(Qt::AlignCenter);
      label->setProperty("position", point.position);
      labels.push_back(label);
    }
  }
  // Tall enough for the slider strip plus one line of letters: 24 + 14 = 38 pixels.
  setMinimumHeight(kSliderHeight + kLetterHeight);
}

void LetteredSlider::SetLetterColour(int scale, const QColor& colour) {
  for (QLabel* label : Letters(scale)) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
  }
}

void LetteredSlider::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  slider_->setGeometry(0, 0, width(), kSliderHeight);
  PlaceLetters();
}

// Each letter is centred under the thumb's centre at its position.
void LetteredSlider::PlaceLetters() {
  QStyleOptionSlider option;
  option.initFrom(slider_);
  option.orientation = Qt::Horizontal;
  option.minimum = slider_->minimum();
  option.maximum = slider_->maximum();
  const QRect handle = slider_->style()->subControlRect(QStyle::CC_Slider, &option,
                                                        QStyle::SC_SliderHandle, slider_);
  // The handle's left edge can travel only the width minus one handle, and half a handle is added
  // back to reach its centre. With width 200, handle 20, range 0 to 100 and position 50, the
  // result is 90 + 10 = 100.
  const int span = slider_->width() - handle.width();
  for (const auto& labels : letters_) {
    for (QLabel* label : labels) {
      const int position = label->property("position").toInt();
      const int centre =
          QStyle::sliderPositionFromValue(slider_->minimum(), slider_->maximum(), position, span) +
          handle.width() / 2;
      // As wide as its letter: neighbours ten steps apart (H and G) stay apart.
      const int width = label->fontMetrics().horizontalAdvance(label->text()) + 2;
      // Placed directly below the slider strip, centred on the computed point.
      label->setGeometry(centre - width / 2, kSliderHeight, width, kLetterHeight);
    }
  }
}

}  // namespace otpix::app
