/*
 * Builds the fixed-size About dialog from children placed at fixed coordinates on an inner panel:
 * a clickable logo, plain-text name and version lines, a clickable host name, and the "Check For
 * Updates" button. The logo and the host name both open kMakerWebAddress. The dialog connects
 * nothing to the update button; its owner reaches it through CheckForUpdatesButton.
 */
#include "app/AboutBox.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

#include "app/Fonts.h"
#include "app/Pictures.h"
#include "app/QtText.h"
#include "editor/PlatformInfo.h"

namespace otpix::app {
namespace {

void OpenMakerSite() {
  QDesktopServices::openUrl(QUrl(kMakerWebAddress));
}

// A label that acts on a click and shows the hand cursor.
class ClickLabel final : public QLabel {
 public:
  using QLabel::QLabel;
  bool link = false;

 protected:
  // Any mouse button's release opens the address, and no press is checked first.
  void mouseReleaseEvent(QMouseEvent*) override { OpenMakerSite(); }
  void enterEvent(QEnterEvent*) override {
    // Only the label marked as a link changes its look on hover; the logo relies on its hand
    // cursor alone.
    if (link) setStyleSheet("color: #0000FF; text-decoration: underline;");
  }
  void leaveEvent(QEvent*) override {
    if (link) setStyleSheet("");
  }
};

}  // namespace

AboutBox::AboutBox(QWidget* parent) : QDialog(parent) {
  setWindowTitle("About");
  setFixedSize(335, 230);
  setStyleSheet("QDialog { background: #D1D1D1; }");
  auto* panel = new QWidget(this);
  panel->setGeometry(8, 8, 319, 214);
  panel->setStyleSheet("background: #EAEAEA;");

  auto* logo = new ClickLabel(panel);
  logo->setGeometry(6, 6, 306, 100);
  logo->setAlignment(Qt::AlignCenter);
  // The logo is asked for at 300 by 90 logical pixels together with the dialog's device pixel
  // ratio.
  logo->setPixmap(Picture("MainKelvra", QSize(300, 90), devicePixelRatioF()));
  logo->setCursor(Qt::PointingHandCursor);

  auto* text = new QLabel(panel);
  // Plain text keeps the version string from ever being read as markup.
  text->setTextFormat(Qt::PlainText);
  text->setFont(PixelFont(kWindowFont, 13, true));
  text->setGeometry(9, 114, 300, 66);
  text->setText(ToQt("Otpix\nVersion " + editor::ProgramVersionText() +
                     "\nCopyright Kelvra. All rights reserved."));

  auto* link = new ClickLabel(panel);
  link->link = true;
  link->setTextFormat(Qt::PlainText);
  link->setFont(PixelFont(kWindowFont, 16, true));
  link->setGeometry(9, 186, 185, 22);
  // Shows only the host part of the address, without its scheme.
  link->setText(QUrl(kMakerWebAddress).host());
  link->setCursor(Qt::PointingHandCursor);

  checkForUpdates_ = new QPushButton("Check For Updates", panel);
  checkForUpdates_->setObjectName("Button1");
  checkForUpdates_->setGeometry(199, 188, 113, 21);
}

}  // namespace otpix::app
