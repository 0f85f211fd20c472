/*
 * Animates a panel's geometry between its home rectangle and a zero-height or zero-size one.
 * Whatever the animation shows, Finish puts the panel back at home, shown or hidden as the latest
 * Run chose. Run stops any running slide first, so a new request overrides how the old one would
 * have ended.
 */
#include "app/PanelSlide.h"

#include <QGuiApplication>
#include <QWidget>

namespace otpix::app {
namespace {

bool DrawsNothing() {
  return QGuiApplication::platformName() == QLatin1String("offscreen");
}

}  // namespace

PanelSlide::PanelSlide(QWidget& panel, QRect home)
    : panel_(panel), home_(home), animation_(&panel, "geometry") {
  // The panel is the connection's context, so the finish call ends with the panel.
  QObject::connect(&animation_, &QPropertyAnimation::finished, &panel_, [this] { Finish(); });
}

void PanelSlide::SlideIn(int milliseconds) {
  panel_.raise();
  Run(QRect(home_.topLeft(), QSize(home_.width(), 0)), home_, false, milliseconds);
}

void PanelSlide::SlideUp(int milliseconds) {
  Run(home_, QRect(home_.topLeft(), QSize(home_.width(), 0)), true, milliseconds);
}

void PanelSlide::Collapse(int milliseconds) {
  Run(home_, QRect(home_.center(), QSize(0, 0)), true, milliseconds);
}

void PanelSlide::Run(QRect from, QRect to, bool hideAtEnd, int milliseconds) {
  animation_.stop();
  hideAtEnd_ = hideAtEnd;
  if (milliseconds <= 0 || DrawsNothing()) {
    Finish();
    return;
  }
  panel_.setGeometry(from);
  panel_.show();
  animation_.setStartValue(from);
  animation_.setEndValue(to);
  animation_.setDuration(milliseconds);
  animation_.start();
}

void PanelSlide::Finish() {
  panel_.setGeometry(home_);
  panel_.setVisible(!hideAtEnd_);
}

}  // namespace otpix::app
