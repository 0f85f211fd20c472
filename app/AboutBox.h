#pragma once

#include <QDialog>

class QPushButton;

namespace otpix::app {

// "About": the maker's logo, the program's name and version, the maker's web address, which
// opens in the browser, and "Check For Updates", which the main window connects to its updates.
class AboutBox final : public QDialog {
 public:
  explicit AboutBox(QWidget* parent);

  [[nodiscard]] QPushButton* CheckForUpdatesButton() const { return checkForUpdates_; }

 private:
  QPushButton* checkForUpdates_;
};

// The maker's web address shown in the About box.
inline constexpr const char* kMakerWebAddress = "https://www.kelvra.com";

}  // namespace otpix::app
