#pragma once

class QWidget;

namespace otpix::app {

// Puts a window in the middle of the screen it is on, its title bar kept on the screen.
void CentreOnScreen(QWidget& window);

}  // namespace otpix::app
