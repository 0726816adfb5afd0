/*
 * Renders a pattern into a QImage at the requested pixel size and paints the corner crop marks
 * over it when the preference asks for them. The pixels come from renderPattern, which uses no
 * member state; prepareCropMarks then sets up crosshair_ from the preferences and imageSize_, so
 * the size has to be stored first. The static makers run this sequence on a short-lived
 * controller, while cropMarksForFiles prepares the marks without rendering a pattern.
 */
#include "platform/output/exportpicture.h"

#include <QPainter>

#include "core/document/patterndocument.h"
#include "core/model/patternsettings.h"
#include "core/render/bitmap.h"
#include "core/render/renderer.h"
#include "core/render/supersampler.h"
#include "platform/output/bitmapimage.h"

namespace mirevo {

void ExportPicture::render(const PatternDocument& model, const QSize& size) {
    render(model.settings(), size);
}

void ExportPicture::render(const PatternSettings& settings, const QSize& size) {
    imageSize_ = size;
    // A fresh painter drops what an earlier render() configured and takes the class defaults as
    // they are now.
    crosshair_ = GraphPaperPainter();
    image_ = renderPattern(settings, size, preferences_.useGrayScale(), supersampling_);
    if (image_.isNull()) return;

    prepareCropMarks(settings);
    if (crosshair_.showCornerCropMarks()) {
        QPainter painter(&image_);
        crosshair_.draw(painter, QRectF(QPointF(0, 0), QSizeF(size)));
    }
}

QImage ExportPicture::renderPattern(const PatternSettings& settings, const QSize& size,
                                   bool grayscale, uint32_t supersampling) {
    const auto maxSide = static_cast<int>(Bitmap::kMaxSide);
    if (size.width() < 1 || size.height() < 1 || size.width() > maxSide || size.height() > maxSide)
        return {};  // the bitmap would quietly shrink to 1 pixel: no picture of the wrong size
    // The range check above also guards these casts: a negative side would become a huge unsigned
    // number.
    Bitmap bitmap(static_cast<uint64_t>(size.width()), static_cast<uint64_t>(size.height()));
    if (!bitmap.data()) return {};
    Renderer driver;
    driver.loadSettings(settings, grayscale);
    // A factor of 0 or 1 takes the direct path, with no averaging.
    const bool rendered = supersampling > 1 ? Supersampler::render(driver, bitmap, supersampling)
                                            : driver.render(bitmap);
    return rendered ? bitmapSnapshot(bitmap) : QImage();
}

void ExportPicture::prepareCropMarks(const PatternSettings& settings) {
    crosshair_.setViewTintColor(Qt::transparent);
    crosshair_.setShowGridLines(false);
    crosshair_.setShowCheckerboard(false);
    crosshair_.setShowCornerCropMarks(preferences_.useCropMarksOnFiles());
    if (!crosshair_.showCornerCropMarks()) return;
    // A normed value of 0.5 gives an inset of 10 percent.
    setCropMarkInsetPercentage(settings.normedValue(SettingIndex::CropInset) * 20.0);
    crosshair_.setCornerCropMarkLineWidth(kCropMarkLineWidth);
    crosshair_.setCornerCropMarkColor(cropMarkColor());
}

void ExportPicture::setCropMarkInsetPercentage(double percent) {
    // The percentage becomes units here, once, so a later change of imageSize_ would not move the
    // marks.
    crosshair_.setCornerCropMarkInsetPercentage(percent, QSizeF(imageSize_));
}

QImage ExportPicture::makeImageAtSize(const PatternDocument& model, const QSize& size,
                                      const Preferences& preferences) {
    return makeImageAtSize(model.settings(), size, preferences);
}

QImage ExportPicture::makeImageAtSize(const PatternSettings& settings, const QSize& size,
                                      const Preferences& preferences) {
    ExportPicture controller(preferences);
    controller.render(settings, size);
    return controller.image();
}

std::optional<GraphPaperPainter> ExportPicture::cropMarksForFiles(const PatternSettings& settings,
                                                                 const QSize& size,
                                                                 const Preferences& preferences) {
    ExportPicture controller(preferences);
    // render() is not called here, so the size is set by hand; a default QSize is -1 by -1 and
    // would spoil the inset.
    controller.imageSize_ = size;
    controller.prepareCropMarks(settings);
    if (!controller.crosshair_.showCornerCropMarks()) return std::nullopt;
    return controller.crosshair_;
}

QImage ExportPicture::makeThumbnailAtSize(const PatternSettings& settings, const QSize& size,
                                          const Preferences& preferences) {
    ExportPicture controller(preferences);
    // Must come before render(), which reads the factor.
    controller.setSupersampling(Supersampler::kDefaultFactor);
    controller.render(settings, size);
    return controller.image();
}

}  // namespace mirevo
