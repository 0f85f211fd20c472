#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QWheelEvent>

// What a person does with the keyboard, the mouse and its wheel, delivered where Qt delivers it:
// keys to the widget that has the keyboard, a wheel notch to the widget under the pointer, a
// choice in a drop-down through its open list.
namespace otpix::app::testing {

inline QWidget* KeyboardWidget() {
  QWidget* focus = QApplication::focusWidget();
  if (focus == nullptr) qFatal("no widget has the keyboard");
  return focus;
}

inline void PressKey(int key, int times = 1, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  for (int k = 0; k < times; ++k) QTest::keyClick(KeyboardWidget(), Qt::Key(key), modifiers);
}

// Each character to the widget that has the keyboard when it is typed.
inline void TypeText(const QString& text) {
  for (const QChar character : text) QTest::keyClicks(KeyboardWidget(), QString(character));
}

// One notch per step (positive: towards the person) at a point of a window.
inline void WheelNotches(QWidget* window, QPoint at, int notches) {
  const QPoint global = window->mapToGlobal(at);
  for (int k = 0; k < std::abs(notches); ++k) {
    QWidget* under = QApplication::widgetAt(global);
    if (under == nullptr) qFatal("no widget under the pointer");
    QWheelEvent notch(under->mapFromGlobal(QPointF(global)), QPointF(global), QPoint(),
                      QPoint(0, notches > 0 ? -120 : 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(under, &notch);
  }
}

enum class ListChoice { Mouse, Keys };

// A click opens the drop-down's list; the entry is then clicked, or reached with the arrow keys
// and taken with Enter.
inline void ChooseInList(QComboBox* box, int entry, ListChoice how) {
  QTest::mouseClick(box, Qt::LeftButton);
  QAbstractItemView* list = box->view();
  if (!list->isVisible()) qFatal("the list did not open");
  if (how == ListChoice::Mouse) {
    const QModelIndex index = list->model()->index(entry, 0);
    list->scrollTo(index);
    const QPoint entryCentre = list->visualRect(index).center();
    QTest::mouseMove(list->viewport(), entryCentre);  // from the box down to the entry
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, entryCentre);
    return;
  }
  while (list->currentIndex().row() < entry) PressKey(Qt::Key_Down);
  while (list->currentIndex().row() > entry) PressKey(Qt::Key_Up);
  PressKey(Qt::Key_Return);
}

}  // namespace otpix::app::testing
