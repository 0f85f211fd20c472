#pragma once

#include <QPropertyAnimation>
#include <QRect>

class QWidget;

namespace otpix::app {

// The slides that show and hide a panel of the selection window. They only animate: where a slide
// ends (shown or hidden) is set at once, and on the offscreen platform, which draws nothing,
// every slide ends at once.
class PanelSlide final {
 public:
  // home: the panel's place in its parent.
  PanelSlide(QWidget& panel, QRect home);

  // Brought to the front and shown, uncovered from its top edge downwards.
  void SlideIn(int milliseconds);
  // Hidden, covered from its bottom edge upwards.
  void SlideUp(int milliseconds);
  // Hidden, shrinking towards its centre.
  void Collapse(int milliseconds);

 private:
  void Run(QRect from, QRect to, bool hideAtEnd, int milliseconds);
  void Finish();

  QWidget& panel_;
  QRect home_;
  QPropertyAnimation animation_;
  bool hideAtEnd_ = false;
};

}  // namespace otpix::app
