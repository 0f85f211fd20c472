/*
 * Centres a window's frame on its screen's available area, clamping the top-left corner so an
 * oversized window starts at the area's corner.
 */
#include "app/ScreenPlacement.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace otpix::app {

void CentreOnScreen(QWidget& window) {
  const QScreen* screen = window.screen();
  if (screen == nullptr) return;
  const QRect area = screen->availableGeometry();
  QRect place = window.frameGeometry();
  place.moveCenter(area.center());
  window.move(std::max(place.left(), area.left()), std::max(place.top(), area.top()));
}

}  // namespace otpix::app
