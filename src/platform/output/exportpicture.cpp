#include "platform/output/exportpicture.h"

#include <QPainter>

#include "core/model/patternsettings.h"
#include "core/document/patterndocument.h"
#include "platform/output/bitmapimage.h"
#include "core/prefs/preferences.h"
#include "core/render/bitmap.h"
#include "core/render/renderer.h"

namespace mirevo {

void ExportPicture::updateWithModelController(const PatternDocument& model,
                                                          const QSize& atSize) {
    updateWithSettings(model.settings(), atSize);
}

void ExportPicture::updateWithSettings(const PatternSettings& settings, const QSize& atSize) {
    currImageSize_ = atSize;
    image_ = QImage();
    crosshair_ = GraphPaperPainter();
    const auto maxSide = static_cast<int>(Bitmap::kMaxSide);
    if (atSize.width() < 1 || atSize.height() < 1 || atSize.width() > maxSide ||
        atSize.height() > maxSide)
        return;  // the bitmap would quietly shrink to 1 pixel: no picture of the wrong size

    Bitmap bitmap(static_cast<uint64_t>(atSize.width()), static_cast<uint64_t>(atSize.height()));
    if (!bitmap.data()) return;
    Renderer driver;
    driver.loadSettings(settings, Preferences::useGrayScale());
    driver.render(bitmap);
    image_ = bitmapSnapshot(bitmap);
    if (image_.isNull()) return;

    prepareGraphPaper(settings);
    if (crosshair_.showCornerCropMarks()) {
        QPainter painter(&image_);
        crosshair_.draw(painter, QRectF(QPointF(0, 0), QSizeF(atSize)));
    }
}

void ExportPicture::prepareGraphPaper(const PatternSettings& settings) {
    crosshair_.setViewTintColor(Qt::transparent);
    crosshair_.setShowGridLines(false);
    crosshair_.setShowCheckerboard(false);
    crosshair_.setShowCornerCropMarks(Preferences::useCropMarksOnFiles());
    if (!crosshair_.showCornerCropMarks()) return;
    updateGraphPaperBorderInsetPercentage(
        settings.normedValue(PatternSettings::kCropInset) * 20.0);
    crosshair_.setCornerCropMarkLineWidth(kCropMarkLineWidth);
    crosshair_.setCornerCropMarkColor(cropMarkColor());
}

void ExportPicture::updateGraphPaperBorderInsetPercentage(double percent) {
    crosshair_.setCornerCropMarkInsetPercentage(percent, QSizeF(currImageSize_));
}

QImage ExportPicture::makeImageAtSize(const PatternDocument& model,
                                                  const QSize& size) {
    return makeImageAtSize(model.settings(), size);
}

QImage ExportPicture::makeImageAtSize(const PatternSettings& settings, const QSize& size) {
    ExportPicture controller;
    controller.updateWithSettings(settings, size);
    return controller.mainView();
}

}  // namespace mirevo
