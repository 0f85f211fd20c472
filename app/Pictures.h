#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <string>
#include <string_view>

namespace otpix::app {

// A picture of the program's own (an SVG compiled in under resources/pictures), drawn sharp at
// the screen's scale. An empty pixmap when there is no such picture.
[[nodiscard]] QPixmap Picture(std::string_view name, QSize size, qreal devicePixelRatio);
// The same picture as an icon that scales to any size it is shown at.
[[nodiscard]] QIcon PictureIcon(std::string_view name);

// A picture of a fixed size in window units, kept drawn for the scale it was last shown at and
// drawn again when the window moves to a screen of another scale.
class ScaledPicture {
 public:
  ScaledPicture(std::string name, QSize size) : name_(std::move(name)), size_(size) {}
  [[nodiscard]] const QPixmap& At(qreal devicePixelRatio);
  [[nodiscard]] QSize Size() const { return size_; }

 private:
  std::string name_;
  QSize size_;
  QPixmap pixmap_;
};

}  // namespace otpix::app
