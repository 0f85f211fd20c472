#pragma once

#include <QWidget>

namespace otpix::app {

// "Please Wait..." on sky blue, without caption or buttons, while a workflow runs.
class WaitWindow final : public QWidget {
 public:
  explicit WaitWindow(QWidget* parent);
  // Shows the window centred on its parent and draws it at once.
  void ShowCentred();
};

}  // namespace otpix::app
