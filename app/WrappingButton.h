#pragma once

#include <QPushButton>
#include <functional>

namespace otpix::app {

// A push button whose caption wraps onto more lines where it is too wide for one ("4+ Channel
// Devices", "Configuration Tool Firmware Update"). It says when the mouse comes onto it or leaves.
class WrappingButton final : public QPushButton {
 public:
  WrappingButton(const QString& caption, QWidget* parent);

  std::function<void(bool entered)> onHover;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
};

}  // namespace otpix::app
