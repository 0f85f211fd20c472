/*
 * Draws the button's bevel through the style without its caption, then draws the caption itself,
 * centred and word-wrapped. Entering and leaving run the base handling first, then onHover when
 * one is set.
 */
#include "app/WrappingButton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace otpix::app {

WrappingButton::WrappingButton(const QString& caption, QWidget* parent)
    : QPushButton(caption, parent) {}

void WrappingButton::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  // Cleared so the bevel does not also draw the unwrapped caption under the wrapped one.
  option.text.clear();
  painter.drawControl(QStyle::CE_PushButtonBevel, option);
  painter.drawItemText(rect().adjusted(1, 1, -1, -1),
                       Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic, palette(),
                       isEnabled(), text(), QPalette::ButtonText);
}

void WrappingButton::enterEvent(QEnterEvent* event) {
  QPushButton::enterEvent(event);
  if (onHover) onHover(true);
}

void WrappingButton::leaveEvent(QEvent* event) {
  QPushButton::leaveEvent(event);
  if (onHover) onHover(false);
}

}  // namespace otpix::app
