/*
 * Turns requests into background renders and draws the newest finished bitmap. Each request takes
 * the next serial and goes to the renderer with the settings, grey scale preference and pixel size
 * of that moment. The result returns through showRender(), which swaps it in as the front bitmap,
 * repaints and announces the serial. Painting draws the front bitmap tiled, pixel for pixel or
 * stretched, then the focus ring on top. Settings must be loaded before a request yields a
 * picture, and resizes ask for renders only after startRendering().
 */
#include "app/views/previewwidget.h"

#include <algorithm>
#include <cmath>

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QResizeEvent>

#include "app/views/accessiblewidget.h"
#include "core/codes/patterncodes.h"
#include "core/prefs/preferences.h"
#include "platform/output/bitmapimage.h"

namespace mirevo {

PreviewWidget::PreviewWidget(Preferences& preferences, QWidget* parent)
    : QWidget(parent), preferences_(preferences) {
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setFocusPolicy(Qt::StrongFocus);
    AccessibleWidget::registerRole(staticMetaObject, QAccessible::Graphic, false);
    connect(&renderer_, &PreviewRenderer::rendered, this, &PreviewWidget::showRender);
}

PreviewWidget::~PreviewWidget() = default;

QSize PreviewWidget::bitmapSizeForViewSize(const QSizeF& size) {
    auto side = [](double v) {
        // Written as a negation because comparisons with NaN are false: NaN ends here instead of
        // reaching the cast to int, which would be undefined for it.
        if (!(v >= 1.0)) return 1;                                // below one point, and NaN
        if (v > static_cast<double>(Bitmap::kMaxSide)) return 1;  // as the bitmap itself does
        return static_cast<int>(std::trunc(v));
    };
    return {side(size.width()), side(size.height())};
}

void PreviewWidget::setTiled(bool tiled) {
    if (tiled_ == tiled) return;
    tiled_ = tiled;
    tile_ = QImage();  // the big picture no longer needs it
    update();
}

QSize PreviewWidget::tileSize() const {
    const QSize device = bitmapSizeForViewSize(QSizeF(size()) * devicePixelRatioF());
    // Rounds up: a device side of 100 gives (100 + 2) / 3 = 34, and three such tiles span 102.
    auto third = [](int side) { return (side + kTileCount - 1) / kTileCount; };
    return {third(device.width()), third(device.height())};
}

// paintEvent() compares the front bitmap with this to tell a fitting picture from one made for
// another size.
QSize PreviewWidget::renderSize() const {
    const double ratio = allowScreenScaling_ ? devicePixelRatioF() : 1.0;
    return bitmapSizeForViewSize(QSizeF(size()) * ratio);
}

void PreviewWidget::startRendering() {
    started_ = true;
    if (settings_) requestRender();
}

void PreviewWidget::loadSettings(const PatternSettings& settings) {
    // Nothing is rendered here; the new settings show after the next requestRender().
    settings_ = settings;
    setAccessibleDescription(QString::fromStdString(PatternCodes::summary(settings)));
}

quint64 PreviewWidget::requestRender() {
    // The first serial is 1, above the initial lastDelivered_ of 0, so isRendering() holds from
    // the first request until its answer.
    const uint64_t serial = ++lastRequested_;
    if (!settings_) {
        // Nothing to render yet: the request is still answered, later, as after a render.
        QMetaObject::invokeMethod(
            this, [this, serial] { showRender(nullptr, serial); }, Qt::QueuedConnection);
        return serial;
    }
    renderer_.render(RenderParams::fromSettings(*settings_, preferences_.useGrayScale()),
                     renderSize(), serial);
    return serial;
}

QImage PreviewWidget::snapshot() const { return front_ ? bitmapSnapshot(*front_) : QImage(); }

void PreviewWidget::showRender(std::shared_ptr<Bitmap> bitmap, quint64 serial) {
    // A null bitmap answers a request made without settings: the picture stays and no render is
    // counted, but the serial still moves on.
    if (bitmap) {
        std::shared_ptr<Bitmap> old = std::move(front_);
        front_ = std::move(bitmap);
        ++completedRenders_;
        if (old) renderer_.recycle(std::move(old));
    }
    // Keeps the announced serial from falling: with 5 delivered, a late answer to 4 reports 5
    // again.
    lastDelivered_ = std::max<uint64_t>(lastDelivered_, serial);
    update();
    emit shown(lastDelivered_);
}

void PreviewWidget::paintEvent(QPaintEvent*) {
    painting_ = true;
    if (front_) {
        QPainter painter(this);
        QImage image = bitmapAsImage(*front_);
        if (!image.isNull()) {
            if (tiled_) {
                paintTiled(painter, image);
            } else if (image.size() == renderSize()) {
                // Pixel for pixel: the image covers the widget at the screen's ratio.
                image.setDevicePixelRatio(static_cast<double>(image.width()) / width());
                painter.drawImage(QPointF(0, 0), image);
            } else {
                painter.setRenderHint(QPainter::SmoothPixmapTransform);
                painter.drawImage(QRectF(rect()), image);
            }
        }
    }
    if (showsFocusRing()) {
        // Two tones, so the ring shows on a pattern of any colour.
        QPainter painter(this);
        painter.setPen(QPen(palette().color(QPalette::Highlight), 3.0));
        // Each line is centred on its rectangle: the outer one, 3 wide at 1.5, covers 0 to 3, and
        // the inner one, 1 wide at 3.5, covers 3 to 4, so they touch without overlapping.
        painter.drawRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5));
        painter.setPen(QPen(palette().color(QPalette::HighlightedText), 1.0));
        painter.drawRect(QRectF(rect()).adjusted(3.5, 3.5, -3.5, -3.5));
    }
    painting_ = false;
}

void PreviewWidget::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            // Enter on the number pad carries KeypadModifier, so it must be allowed too; other
            // combinations go on to the base class.
            if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
                activate();
                return;
            }
            break;
        default:
            break;
    }
    QWidget::keyPressEvent(event);
}

void PreviewWidget::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // A click needs no ring; a keyboard user needs to see where focus went.
    keyboardFocus_ = event->reason() == Qt::TabFocusReason ||
                     event->reason() == Qt::BacktabFocusReason ||
                     event->reason() == Qt::ShortcutFocusReason;
    update();
}

void PreviewWidget::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    keyboardFocus_ = false;
    update();
}

void PreviewWidget::paintTiled(QPainter& painter, const QImage& image) {
    const QSize cell = tileSize();
    // Fades and overlays repaint often; scale only when the bitmap or the size changed.
    if (tile_.size() != cell || tileRender_ != completedRenders_) {
        tile_ = image.scaled(cell, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // The render count identifies the bitmap, since showRender() raises it with each one it
        // puts in front.
        tileRender_ = completedRenders_;
    }
    const double ratio = devicePixelRatioF();
    // Makes one image pixel one device pixel. A cell 34 wide at ratio 2 is drawn at 0, 17 and 34
    // logical units, which are device pixels 0, 34 and 68.
    tile_.setDevicePixelRatio(ratio);
    for (int row = 0; row < kTileCount; ++row) {
        for (int column = 0; column < kTileCount; ++column) {
            painter.drawImage(QPointF(column * cell.width() / ratio, row * cell.height() / ratio),
                              tile_);
        }
    }
}

void PreviewWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (!started_ || bitmapSizeForViewSize(QSizeF(event->size())) ==
                         bitmapSizeForViewSize(QSizeF(event->oldSize()))) {
        return;
    }
    // Later, once the layout has settled on a size.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Settings and size are read when the call runs, so several queued resizes all ask for
            // the size the widget has by then.
            if (settings_) requestRender();
        },
        Qt::QueuedConnection);
}

}  // namespace mirevo
