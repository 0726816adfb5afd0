/*
 * Renders an SVG into a pixmap, recolours it and keeps the result in QPixmapCache. paint() turns
 * the logical rectangle into device pixels and asks pixmap(), which picks the colour through
 * colorFor and renders only on a cache miss. The on/off state plays no part.
 */
#include "app/views/paletteiconengine.h"

#include <QFile>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QSvgRenderer>

namespace mirevo {

PaletteIconEngine::PaletteIconEngine(const QString& svgPath, const QPalette& palette,
                                     QPalette::ColorRole role)
    : svgPath_(svgPath), palette_(palette), role_(role) {}

QColor PaletteIconEngine::colorFor(QIcon::Mode mode) const {
    switch (mode) {
        case QIcon::Disabled:
            return palette_.color(QPalette::Disabled, role_);
        case QIcon::Selected:
            return palette_.color(QPalette::Active, QPalette::HighlightedText);
        default:
            return palette_.color(QPalette::Active, role_);
    }
}

QPixmap PaletteIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) {
    if (size.isEmpty()) return {};
    const QColor color = colorFor(mode);
    // Buttons ask for their icon on every paint; the drawing only changes with size and colour.
    const QString cacheKey = QStringLiteral("mirevo-icon:%1:%2x%3:%4")
                                 .arg(svgPath_)
                                 .arg(size.width())
                                 .arg(size.height())
                                 .arg(color.rgba(), 8, 16);
    QPixmap cached;
    // The key holds the final colour rather than the mode or palette, so engines that agree on
    // file, size and colour share one entry.
    if (QPixmapCache::find(cacheKey, &cached)) return cached;

    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QSvgRenderer renderer(svgPath_);
    if (renderer.isValid()) {
        QPainter p(&image);
        renderer.render(&p, QRectF(QPointF(0, 0), QSizeF(size)));
        // SourceIn keeps the alpha already drawn and replaces the colour: a half-covered edge
        // pixel becomes the chosen colour at half strength.
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(image.rect(), color);
    }
    QPixmap result = QPixmap::fromImage(std::move(image));
    QPixmapCache::insert(cacheKey, result);
    return result;
}

void PaletteIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
                              QIcon::State state) {
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    // A 16 x 16 rectangle at ratio 2 asks for 32 x 32 pixels, and the ratio set next makes them
    // draw as 16 x 16. Setting it detaches this pixmap, so the cached one keeps its own ratio.
    QPixmap pm = pixmap(rect.size() * ratio, mode, state);
    pm.setDevicePixelRatio(ratio);
    painter->drawPixmap(rect.topLeft(), pm);
}

QSize PaletteIconEngine::actualSize(const QSize& size, QIcon::Mode, QIcon::State) { return size; }

QIconEngine* PaletteIconEngine::clone() const { return new PaletteIconEngine(*this); }

QString PaletteIconEngine::key() const { return QStringLiteral("mirevo-palette-icon"); }

bool PaletteIconEngine::isNull() { return !QFile::exists(svgPath_); }

}  // namespace mirevo
