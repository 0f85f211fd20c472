#include "app/SearchBoxCombo.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <utility>

#include "app/QtText.h"

namespace otpix::app {
namespace {

using workflows::SearchKey;

// The length in characters of the first `bytes` bytes of a UTF-8 text.
int Characters(const std::string& text, std::size_t bytes) {
  return static_cast<int>(ToQt(std::string_view(text).substr(0, bytes)).size());
}

SearchKey KeyOf(int key) {
  switch (key) {
    case Qt::Key_Backspace:
      return SearchKey::Backspace;
    case Qt::Key_Up:
      return SearchKey::Up;
    case Qt::Key_Down:
      return SearchKey::Down;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return SearchKey::Enter;
    default:
      return SearchKey::Other;
  }
}

}  // namespace

SearchBoxCombo::SearchBoxCombo(workflows::SelectionSearchBox& model, QWidget* parent,
                               std::function<void(const families::ChipButton*)> chosen)
    : QComboBox(parent), model_(model), chosen_(std::move(chosen)) {
  setEditable(true);
  setCompleter(nullptr);
  setInsertPolicy(QComboBox::NoInsert);
  for (const std::string_view entry : families::SearchBoxEntries()) addItem(ToQt(entry));
  setCurrentIndex(-1);
  view()->installEventFilter(this);
  view()->viewport()->installEventFilter(this);
  connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
    model_.TextChanged(FromQt(text));
    Mirror();
  });
}

void SearchBoxCombo::Mirror() {
  const QSignalBlocker blockBox(this);
  const QSignalBlocker blockEdit(lineEdit());
  const auto entry = model_.CurrentEntry();
  const int index = entry ? static_cast<int>(*entry) : -1;
  if (currentIndex() != index) setCurrentIndex(index);
  if (index >= 0) view()->setCurrentIndex(model()->index(index, 0));
  const std::string& text = model_.Text();
  const int start = Characters(text, model_.SelectionStart());
  const int length = Characters(text, model_.SelectionStart() + model_.SelectionLength()) - start;
  if (lineEdit()->text() != ToQt(text)) {
    lineEdit()->setText(ToQt(text));
    lineEdit()->setCursorPosition(start);
  }
  // The caret before the selected rest, so that typing on overwrites the completion.
  if (length > 0) lineEdit()->setSelection(start + length, -length);
  ShowList(model_.ListOpen());
}

void SearchBoxCombo::hidePopup() {
  model_.CloseList();
  QComboBox::hidePopup();
}

void SearchBoxCombo::ShowList(bool open) {
  const bool shown = view()->isVisible();
  if (open && !shown) showPopup();
  if (!open && shown) QComboBox::hidePopup();
}

void SearchBoxCombo::keyPressEvent(QKeyEvent* event) {
  // The box has the keyboard (its edit hands the focus to it) and passes the keys it does not
  // keep on to the edit itself: the model sees every key here first.
  if (KeyPressed(*event)) {
    event->accept();
    return;
  }
  QComboBox::keyPressEvent(event);
}

void SearchBoxCombo::wheelEvent(QWheelEvent* event) {
  event->ignore();  // the wheel does not step through the chips
}

bool SearchBoxCombo::eventFilter(QObject* watched, QEvent* event) {
  if (watched == view()->viewport()) return ListMouse(*event);
  const auto type = event->type();
  if (watched == view() && (type == QEvent::KeyPress || type == QEvent::ShortcutOverride)) {
    auto* key = static_cast<QKeyEvent*>(event);
    // The open list's own Enter, which would choose its highlighted entry, is left out.
    if (type == QEvent::ShortcutOverride) return KeyOf(key->key()) == SearchKey::Enter;
    if (key->key() == Qt::Key_Escape) return false;  // the list closes
    // The open list holds the keyboard, but typing goes on in the box.
    QCoreApplication::sendEvent(this, key);
    return true;
  }
  return false;
}

bool SearchBoxCombo::KeyPressed(const QKeyEvent& key) {
  if (!isEnabled()) return true;  // no tool: nothing is typed or chosen
  // The box's own stepping through the entries is left out.
  if (key.key() == Qt::Key_PageUp || key.key() == Qt::Key_PageDown) return true;
  if (key.key() == Qt::Key_Escape) {  // closes the list, never opens it
    hidePopup();
    return true;
  }
  const SearchKey pressed = KeyOf(key.key());
  const families::ChipButton* chosen = model_.Press(pressed);
  if (pressed == SearchKey::Other || pressed == SearchKey::Backspace) {
    ShowList(model_.ListOpen());
    return false;  // the edit changes its text, which comes back to the model
  }
  Mirror();
  if (pressed == SearchKey::Enter) chosen_(chosen);
  return true;
}

bool SearchBoxCombo::ListMouse(const QEvent& event) {
  if (event.type() != QEvent::MouseButtonPress && event.type() != QEvent::MouseButtonRelease) {
    return false;
  }
  const auto& mouse = static_cast<const QMouseEvent&>(event);
  const int row = view()->indexAt(mouse.position().toPoint()).row();
  if (event.type() == QEvent::MouseButtonPress) {
    pressedRow_ = row;
    return false;
  }
  // A click on an entry chooses it; a release that ends a press elsewhere does not.
  const bool click = row >= 0 && row == std::exchange(pressedRow_, -1);
  if (!click) return false;
  hidePopup();
  const families::ChipButton* chosen = model_.Pick(static_cast<std::size_t>(row));
  Mirror();
  chosen_(chosen);
  return true;
}

}  // namespace otpix::app
