/*
 * Returns a font of the named family when it is installed. Otherwise it falls back to a system
 * font: fixed-pitch for kTitleFont, general for any other family.
 */
#include "app/Fonts.h"

#include <QFontDatabase>
#include <cstring>

namespace otpix::app {

QFont PixelFont(const char* family, int pixels, bool bold) {
  QFont font;
  if (QFontDatabase::hasFamily(family)) {
    font.setFamily(family);
  } else {
    const bool fixed = std::strcmp(family, kTitleFont) == 0;
    font = QFontDatabase::systemFont(fixed ? QFontDatabase::FixedFont : QFontDatabase::GeneralFont);
  }
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

}  // namespace otpix::app
