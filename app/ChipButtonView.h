#pragma once

#include <QPushButton>

#include "app/Pictures.h"
#include "families/ChipButtons.h"

namespace otpix::app {

// One chip button of the selection window: the chip's picture above its caption, the hot picture
// while the mouse is on it and the disabled one while chips cannot be chosen; the hint names the
// chip. Its object name is the button's name + "Button" (KSC420Button).
class ChipButtonView final : public QPushButton {
  Q_OBJECT
 public:
  ChipButtonView(const families::ChipButton& button, QWidget* parent);

  [[nodiscard]] const families::ChipButton& Button() const { return button_; }
  // The picture the button shows now: its picture name with "Hot" or "Disabled" where it applies.
  [[nodiscard]] QString PictureShown() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  enum Look { Normal, Hot, Disabled };
  [[nodiscard]] Look LookNow() const;

  const families::ChipButton& button_;
  ScaledPicture pictures_[3];
};

}  // namespace otpix::app
