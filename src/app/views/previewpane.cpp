/*
 * Builds the framed preview as three widgets stacked in one container, keeps that frame square on
 * resize, and drives its fades. prepare() starts the rendering, configures both overlays and
 * chains a fade-out to a fade-in, whose end is announced by fadedIn. Whether the grid overlay
 * shows depends on two things kept apart, what the settings ask for and whether the picture is
 * tiled, so showGrid and setTiled each combine both.
 */
#include "app/views/previewpane.h"

#include <algorithm>

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QResizeEvent>

#include "app/common/localizedstrings.h"
#include "app/views/fader.h"
#include "app/views/graphpaperoverlay.h"
#include "app/views/previewwidget.h"
#include "app/views/themedpanel.h"
#include "core/model/patternsettings.h"

namespace mirevo {

namespace {
// Keeps the preview's stacked layers (checkerboard, pattern, grid) on the container's rectangle.
class StackedLayersFilter : public QObject {
public:
    using QObject::QObject;
    // The layers are in no layout, so this filter sizes them. The container's children also
    // include the filter itself, hence the cast that skips non-widgets. Returning false lets the
    // container handle the event as well.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize) {
            auto* container = static_cast<QWidget*>(watched);
            for (QObject* child : container->children()) {
                if (auto* w = qobject_cast<QWidget*>(child)) w->setGeometry(container->rect());
            }
        }
        return false;
    }
};
}  // namespace

PreviewPane::PreviewPane(Preferences& preferences, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("previewPane"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    frame_ = new ThemedPanel(QPalette::Base, QPalette::Mid, 0.0, this);
    frame_->setObjectName(QStringLiteral("previewFrame"));
    auto* frameLayout = new QGridLayout(frame_);
    frameLayout->setContentsMargins(1, 1, 1, 1);
    container_ = new QWidget(frame_);
    container_->setObjectName(QStringLiteral("previewContainer"));
    container_->setMinimumSize(kMinSide, kMinSide);
    container_->installEventFilter(new StackedLayersFilter(container_));
    // Creation order is stacking order, as later siblings paint above earlier ones: the
    // checkerboard must come first and the grid last.
    checkerboardOverlay_ = new GraphPaperOverlay(container_);
    checkerboardOverlay_->setObjectName(QStringLiteral("graphPaperViewTransCheckers"));
    previewWidget_ = new PreviewWidget(preferences, container_);
    previewWidget_->setObjectName(QStringLiteral("bitmapView"));
    gridOverlay_ = new GraphPaperOverlay(container_);
    gridOverlay_->setObjectName(QStringLiteral("graphPaperViewCrosshair"));
    for (QWidget* layer :
         {static_cast<QWidget*>(checkerboardOverlay_), static_cast<QWidget*>(previewWidget_),
          static_cast<QWidget*>(gridOverlay_)}) {
        layer->setGeometry(0, 0, kSide, kSide);
    }
    frameLayout->addWidget(container_, 0, 0);
    busyLabel_ = new QLabel(LocalizedStrings::text("kMainBusyText"), frame_);
    busyLabel_->setObjectName(QStringLiteral("previewBusyText"));
    busyLabel_->setAlignment(Qt::AlignCenter);
    busyLabel_->hide();
    // Shares the container's cell, so the label appears exactly where the preview was; setBusy
    // shows one of the two at a time.
    frameLayout->addWidget(busyLabel_, 0, 0);
}

// The extra 2 is the frame layout's 1-pixel margin on both sides, so a 600-pixel container needs
// 602.
QSize PreviewPane::sizeHint() const { return {kSide + 2, kSide + 2}; }

QSize PreviewPane::minimumSizeHint() const { return {kMinSide + 2, kMinSide + 2}; }

void PreviewPane::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The shorter side decides, but never below 242. An 800 x 500 pane gives a 500-pixel frame at
    // x = (800 - 500) / 2 = 150.
    const int side = std::max(std::min(width(), height()), kMinSide + 2);
    // At the top, so it lines up with the palette's panel beside it.
    frame_->setGeometry((width() - side) / 2, 0, side, side);
}

void PreviewPane::prepare() {
    previewWidget_->setAllowScreenScaling(true);
    previewWidget_->startRendering();
    prepareOverlays();
    // Queued, as every step after a fade: a step that fades again must not run inside the
    // fade that replaced it.
    connect(fadeOut(), &Fader::finished, this, &PreviewPane::fadeIn, Qt::QueuedConnection);
}

// Both overlays use the same kind of painter, so each must switch off what belongs to the other.
// The grid overlay gets its colours and line widths here but starts with nothing to draw; showGrid
// turns on the parts the settings need.
void PreviewPane::prepareOverlays() {
    GraphPaperPainter& checkers = checkerboardOverlay_->paper();
    checkers.setShowCheckerboard(true);
    checkers.setCheckerSize(8.0);
    checkers.setShowGridLines(false);
    checkers.setShowCornerCropMarks(false);
    checkerboardOverlay_->update();

    GraphPaperPainter& crop = gridOverlay_->paper();
    crop.setShowCheckerboard(false);
    crop.setShowGridLines(false);
    crop.setShowCornerCropMarks(false);
    crop.setViewTintColor(Qt::transparent);
    crop.setCornerCropMarkLineWidth(2.0);
    crop.setCornerCropMarkColor(QColor::fromRgbF(0.4f, 0.4f, 0.2f, 0.8f));
    crop.setViewGridLineWidth(1.0);
    crop.setViewGridColor(QColor::fromRgbF(0.5f, 0.6f, 1.0f, 0.8f));
    gridOverlay_->update();
}

void PreviewPane::showOverlaysFor(const PatternSettings& settings) {
    const int tiles = settings.byteValue(SettingIndex::TileUp);
    const double cropInset = settings.normedValue(SettingIndex::CropInset);
    // A crop inset alone also brings up the grid overlay, since the crop marks are drawn there.
    showGrid(tiles != 0 || cropInset > 0.0, tiles, cropInset);
    checkerboardOverlay_->setVisible(settings.byteValue(SettingIndex::Transparency) != 0);
}

void PreviewPane::setTiled(bool tiled) {
    previewWidget_->setTiled(tiled);
    gridOverlay_->setVisible(gridWanted_ && !tiled);
}

bool PreviewPane::isTiled() const { return previewWidget_->isTiled(); }

void PreviewPane::showGrid(bool show, double tiles, double cropInset) {
    // Remembered even while tiled, when the overlay stays hidden, so that setTiled(false) can
    // bring it back without the settings.
    gridWanted_ = show;
    gridOverlay_->setVisible(show && !isTiled());
    GraphPaperPainter& crop = gridOverlay_->paper();
    crop.setShowGridLines(show);
    if (show) {
        crop.setNumGridLines(QSizeF(tiles, tiles));
        // Scales the normed inset to a percentage of the overlay's size: 0.5 becomes 10 percent.
        // Marks and grid get the same inset so that they stay aligned.
        const double p = cropInset * 20.0;
        if (p > 0.0) {
            crop.setShowCornerCropMarks(true);
            gridOverlay_->setCornerCropMarkInsetPercentage(p);
            gridOverlay_->setViewGridInsetPercentage(p);
        } else {
            crop.setShowCornerCropMarks(false);
            gridOverlay_->setViewGridInsetPercentage(0.0);
        }
    }
    gridOverlay_->update();
}

Fader* PreviewPane::fadeOut() { return Fader::fadeOut(container_, kFadeOutSeconds); }

Fader* PreviewPane::fadeIn() {
    Fader* fade = Fader::fadeIn(container_, kFadeInSeconds);
    // Each call returns a new fade, so the connection is made anew here and fadedIn follows every
    // fade-in, not just the one from prepare().
    connect(fade, &Fader::finished, this, &PreviewPane::fadedIn, Qt::QueuedConnection);
    return fade;
}

void PreviewPane::setBusy(bool busy) {
    container_->setVisible(!busy);
    busyLabel_->setVisible(busy);
}

}  // namespace mirevo
