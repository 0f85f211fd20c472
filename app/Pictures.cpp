/*
 * Turns compiled-in SVG resources into pixmaps and icons. SvgBytes copies a resource into a
 * QByteArray. Picture renders it once at a given scale, and the icon engine renders it anew at
 * every size it is asked for. ScaledPicture keeps one pixmap and redraws it only when the device
 * pixel ratio changes.
 */
#include "app/Pictures.h"

#include <QIconEngine>
#include <QPainter>
#include <QSvgRenderer>

#include "devicedata/EmbeddedResources.h"

namespace otpix::app {
namespace {

QByteArray SvgBytes(std::string_view name) {
  const auto bytes = devicedata::FindEmbeddedResource(name);
  // A name with no resource gives an empty array, which both callers turn into an empty pixmap or
  // a null icon.
  if (!bytes) return {};
  return QByteArray(reinterpret_cast<const char*>(bytes->data()),
                    static_cast<qsizetype>(bytes->size()));
}

// Draws the SVG anew for every size an icon is asked for.
class SvgIconEngine final : public QIconEngine {
 public:
  explicit SvgIconEngine(QByteArray svg) : svg_(std::move(svg)) {}
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
    QSvgRenderer renderer(svg_);
    if (mode == QIcon::Disabled) painter->setOpacity(0.4);
    renderer.render(painter, rect);
  }
  QIconEngine* clone() const override { return new SvgIconEngine(svg_); }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paint(&painter, QRect(QPoint(), size), mode, state);
    return pixmap;
  }

 private:
  QByteArray svg_;
};

}  // namespace

QPixmap Picture(std::string_view name, QSize size, qreal devicePixelRatio) {
  const QByteArray svg = SvgBytes(name);
  if (svg.isEmpty()) return {};
  QSvgRenderer renderer(svg);
  // The pixmap holds physical pixels, e.g. 400x64 at ratio 1.5 gives 600x96. Because the ratio is
  // set on the pixmap, the painter still renders in window units.
  QPixmap pixmap(size * devicePixelRatio);
  pixmap.setDevicePixelRatio(devicePixelRatio);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  renderer.render(&painter, QRectF(QPointF(), QSizeF(size)));
  return pixmap;
}

QIcon PictureIcon(std::string_view name) {
  const QByteArray svg = SvgBytes(name);
  if (svg.isEmpty()) return {};
  return QIcon(new SvgIconEngine(svg));
}

const QPixmap& ScaledPicture::At(qreal devicePixelRatio) {
  if (pixmap_.isNull() || pixmap_.devicePixelRatio() != devicePixelRatio) {
    pixmap_ = Picture(name_, size_, devicePixelRatio);
  }
  return pixmap_;
}

}  // namespace otpix::app
