#pragma once

#include <QLineEdit>

namespace otpix::app {

// The fuse string box: takes hexadecimal digits (shown upper case), Backspace and the clipboard
// keys; Enter asks for the set-selection action. Every key press and release is reported so the
// model can judge the text's colour.
class FuseStringEdit final : public QLineEdit {
  Q_OBJECT
 public:
  explicit FuseStringEdit(QWidget* parent = nullptr);

  // The model's text and colour (red: not the current selection), without raising textEdited.
  void Mirror(const QString& text, bool red);

 signals:
  void enterPressed();
  void keyTouched();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
};

}  // namespace otpix::app
