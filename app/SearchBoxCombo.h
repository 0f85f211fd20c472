#pragma once

#include <QComboBox>
#include <functional>

#include "families/ChipButtons.h"
#include "workflows/SelectionSearchBox.h"

namespace otpix::app {

// The selection window's "All Devices:" box: an editable drop-down that only shows its model.
// Every key pressed in it or in its open list goes to the model first; the edit's
// changed text goes back to the model, and the box shows the model's text, completion, entry and
// list. Qt's own completion and its choosing by arrow keys, wheel or typed text are left out.
class SearchBoxCombo final : public QComboBox {
 public:
  // chosen gets the button that Enter or a click in the list chose (nullptr: none).
  SearchBoxCombo(workflows::SelectionSearchBox& model, QWidget* parent,
                 std::function<void(const families::ChipButton*)> chosen);

  // Shows the model's text, its selected completion, its entry and whether its list is open.
  void Mirror();
  void hidePopup() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  // A key pressed in the box (or in the open list); true when the model has dealt with it.
  bool KeyPressed(const QKeyEvent& key);
  // A click on an entry of the open list; true when it chose.
  bool ListMouse(const QEvent& event);
  void ShowList(bool open);

  workflows::SelectionSearchBox& model_;
  std::function<void(const families::ChipButton*)> chosen_;
  int pressedRow_ = -1;  // the list entry a mouse button went down on
};

}  // namespace otpix::app
