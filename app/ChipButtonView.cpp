/*
 * Draws one chip button itself rather than through QPushButton's own text drawing: the style's
 * bevel, then one of three pre-built pictures, then the caption beneath it. The constructor builds
 * the Normal, Hot and Disabled pictures from PictureName, and LookNow picks one at each paint from
 * the enabled and hover state. The caption font shrinks until the text fits, and the tooltip is an
 * escaped rich-text hint.
 */
#include "app/ChipButtonView.h"

#include <QFontMetrics>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "app/Fonts.h"
#include "app/QtText.h"

namespace otpix::app {
namespace {

constexpr QSize kButtonSize(84, 79);
constexpr QSize kPictureSize(48, 40);
constexpr int kPictureTop = 9;
// Indexed by Look, so this order must stay Normal, Hot, Disabled.
constexpr const char* kLookSuffix[] = {"", "Hot", "Disabled"};

std::string PictureName(const families::ChipButton& button, int look) {
  // For example, picture "A" with look Hot gives "ChipAHot".
  return "Chip" + std::string(button.picture) + kLookSuffix[look];
}

// Bold 13 pixels, smaller where a stand-in font is too wide for the button.
QFont CaptionFont(const QString& caption) {
  QFont font = PixelFont(kWindowFont, 13, true);
  // Shrinks one pixel at a time until the caption fits 76 pixels (84 - 8), and stops at 9 pixels
  // even when it is still wider.
  while (font.pixelSize() > 9 &&
         QFontMetrics(font).horizontalAdvance(caption) > kButtonSize.width() - 8) {
    font.setPixelSize(font.pixelSize() - 1);
  }
  return font;
}

QString Hint(const families::ChipButton& button) {
  // With no hint title the tooltip is an empty string, so no tooltip shows.
  if (button.hintTitle.empty()) return {};
  // Both parts are escaped, so the bold tag and the line break are the only markup.
  return "<b>" + ToQt(button.hintTitle).toHtmlEscaped() + "</b><br>" +
         ToQt(families::HintText(button)).toHtmlEscaped();
}

}  // namespace

ChipButtonView::ChipButtonView(const families::ChipButton& button, QWidget* parent)
    : QPushButton(ToQt(button.caption), parent),
      button_(button),
      pictures_{{PictureName(button, Normal), kPictureSize},
                {PictureName(button, Hot), kPictureSize},
                {PictureName(button, Disabled), kPictureSize}} {
  setObjectName(ToQt(button.name) + "Button");
  setFixedSize(kButtonSize);
  setFont(CaptionFont(text()));
  setToolTip(Hint(button));
  setAttribute(Qt::WA_Hover);  // drawn again, hot or not, as the mouse comes and goes
}

ChipButtonView::Look ChipButtonView::LookNow() const {
  // Disabled wins over hot, so a disabled button never shows its hot picture.
  if (!isEnabled()) return Disabled;
  return underMouse() ? Hot : Normal;
}

QString ChipButtonView::PictureShown() const {
  return ToQt(PictureName(button_, LookNow()));
}

void ChipButtonView::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  // Clearing the text makes the style draw only the bevel; the caption is drawn separately below
  // the picture.
  option.text.clear();
  painter.drawControl(QStyle::CE_PushButtonBevel, option);

  const QPixmap& picture = pictures_[LookNow()].At(devicePixelRatioF());
  // Centred across the width: on the 84-pixel button the 48-pixel picture starts at x 18, y 9.
  painter.drawPixmap(QPoint((width() - kPictureSize.width()) / 2, kPictureTop), picture);
  // The caption area starts at y 49 (9 + 40) and is 26 pixels high on a 79-pixel button (79 - 49 -
  // 4).
  const QRect caption(0, kPictureTop + kPictureSize.height(), width(),
                      height() - kPictureTop - kPictureSize.height() - 4);
  painter.drawItemText(caption, Qt::AlignCenter, palette(), isEnabled(), text(),
                       QPalette::ButtonText);
}

}  // namespace otpix::app
