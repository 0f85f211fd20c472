/*
 * A small frameless tool window with a centred "Please Wait..." label that takes no focus;
 * ShowCentred places it over its parent's centre and paints it at once.
 */
#include "app/WaitWindow.h"

#include <QLabel>

#include "app/Fonts.h"

namespace otpix::app {

WaitWindow::WaitWindow(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus) {
  setObjectName("Wait");
  setFixedSize(158, 31);
  setAutoFillBackground(true);
  setStyleSheet("QWidget#Wait { background: #A6CAF0; border: 1px solid #5A7EA6; }");
  setAttribute(Qt::WA_ShowWithoutActivating);
  auto* label = new QLabel("Please Wait...", this);
  label->setTextFormat(Qt::PlainText);
  label->setFont(PixelFont(kWindowFont, 13, true));
  label->setAlignment(Qt::AlignCenter);
  label->setGeometry(rect());
}

void WaitWindow::ShowCentred() {
  if (QWidget* owner = parentWidget()) {
    // Example: a parent centred at global (600,400) puts this 158 by 31 window's corner at
    // (521,385).
    const QPoint centre = owner->mapToGlobal(owner->rect().center());
    move(centre - QPoint(width() / 2, height() / 2));
  }
  show();
  raise();
  // Paints immediately instead of queuing an update for a later pass of the event loop.
  repaint();
}

}  // namespace otpix::app
