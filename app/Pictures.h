#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <string_view>

namespace otpix::app {

// A picture of the program's own (an SVG compiled in under resources/pictures), drawn sharp at
// the screen's scale. An empty pixmap when there is no such picture.
[[nodiscard]] QPixmap Picture(std::string_view name, QSize size, qreal devicePixelRatio);
// The same picture as an icon that scales to any size it is shown at.
[[nodiscard]] QIcon PictureIcon(std::string_view name);

}  // namespace otpix::app
