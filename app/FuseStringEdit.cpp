/*
 * A line edit that passes each printable key through FuseStringBox::FilterKey and inserts only the
 * accepted characters, upper-cased. Enter becomes enterPressed, and every press and release emits
 * keyTouched. Mirror writes the model's text in without signals.
 */
#include "app/FuseStringEdit.h"

#include <QKeyEvent>
#include <QSignalBlocker>

#include "editor/FuseStringBox.h"

namespace otpix::app {

FuseStringEdit::FuseStringEdit(QWidget* parent) : QLineEdit(parent) {
  setObjectName("FuseStringEdit");
}

void FuseStringEdit::Mirror(const QString& text, bool red) {
  // The text is rewritten only when it differs, and all signals, textChanged included, are blocked
  // so the change does not reach the model.
  if (this->text() != text) {
    const QSignalBlocker blocker(this);
    const int cursor = cursorPosition();
    setText(text);
    // The cursor keeps its place, clamped to the new text: position 6 on a 4-character text lands
    // at 4.
    setCursorPosition(std::min(cursor, static_cast<int>(text.size())));
  }
  QPalette colours = palette();
  colours.setColor(QPalette::Text, red ? Qt::red : Qt::black);
  setPalette(colours);
}

void FuseStringEdit::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    emit enterPressed();
    emit keyTouched();
    return;
  }
  const QString typed = event->text();
  // Only single printable ASCII characters typed without Ctrl are filtered; Backspace, arrows and
  // Ctrl shortcuts go to QLineEdit unchanged.
  const bool character = typed.size() == 1 && typed.front().unicode() >= 0x20 &&
                         typed.front().unicode() < 0x7F &&
                         !(event->modifiers() & Qt::ControlModifier);
  if (character) {
    const auto accepted = editor::FuseStringBox::FilterKey(typed.front().toLatin1());
    if (!accepted) {
      emit keyTouched();
      return;  // not a hexadecimal digit
    }
    // A copy of the event carrying the accepted character upper-cased, so QLineEdit inserts that
    // character instead of the typed one.
    QKeyEvent upper(event->type(), event->key(), event->modifiers(),
                    QString(QChar(*accepted)).toUpper(), event->isAutoRepeat(),
                    static_cast<quint16>(event->count()));
    QLineEdit::keyPressEvent(&upper);
  } else {
    QLineEdit::keyPressEvent(event);
  }
  emit keyTouched();
}

void FuseStringEdit::keyReleaseEvent(QKeyEvent* event) {
  QLineEdit::keyReleaseEvent(event);
  emit keyTouched();
}

}  // namespace otpix::app
