#pragma once

#include <QDialog>

namespace otpix::app {

// "About": the maker's logo, the program's name and version and the maker's web address, which
// opens in the browser.
class AboutBox final : public QDialog {
 public:
  explicit AboutBox(QWidget* parent);
};

// The maker's web address shown in the About box.
inline constexpr const char* kMakerWebAddress = "https://www.kelvra.com";

}  // namespace otpix::app
