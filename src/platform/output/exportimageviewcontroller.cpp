/*
 * Renders a pattern offscreen at a requested pixel size and keeps the result as a QImage, with
 * corner crop marks painted on top when the user defaults ask for them. Each update clears the old
 * state, checks the size, renders into a temporary bitmap, takes a snapshot and then decorates it.
 * The static functions run that path on a short-lived controller.
 */
#include "output/exportimageviewcontroller.h"

#include <QPainter>

#include "model/msettings.h"
#include "model/mvmodelcontroller.h"
#include "output/ombitmapqimage.h"
#include "prefs/appuserdefaults.h"
#include "render/ombitmap.h"
#include "render/omrenderdriver.h"

void ExportImageViewController::updateWithModelController(const MvModelController& model,
                                                          const QSize& atSize) {
    updateWithSettings(model.settings(), atSize);
}

// The old picture is dropped before any check, so each early return leaves a null image and not
// the previous one.
void ExportImageViewController::updateWithSettings(const MSettings& settings, const QSize& atSize) {
    currImageSize_ = atSize;
    image_ = QImage();
    crosshair_ = OmGraphPaperPainter();
    const auto maxSide = static_cast<int>(OmBitmap::kMaxSide);
    if (atSize.width() < 1 || atSize.height() < 1 || atSize.width() > maxSide ||
        atSize.height() > maxSide)
        return;  // the bitmap would quietly shrink to 1 pixel: no picture of the wrong size

    OmBitmap bitmap(static_cast<uint64_t>(atSize.width()), static_cast<uint64_t>(atSize.height()));
    if (!bitmap.data()) return;
    OmRenderDriver driver;
    driver.loadSettings(settings);
    driver.calcOffscreenImage(bitmap);
    // The bitmap ends with this call, so image_ must hold pixels of its own.
    image_ = omBitmapSnapshot(bitmap);
    if (image_.isNull()) return;

    prepareGraphPaper(settings);
    if (crosshair_.showCornerCropMarks()) {
        QPainter painter(&image_);
        crosshair_.draw(painter, QRectF(QPointF(0, 0), QSizeF(atSize)));
    }
}

void ExportImageViewController::prepareGraphPaper(const MSettings& settings) {
    // Everything but the crop marks is switched off, so draw() adds nothing else to the exported
    // picture.
    crosshair_.setViewTintColor(Qt::transparent);
    crosshair_.setShowGridLines(false);
    crosshair_.setShowCheckerboard(false);
    crosshair_.setShowCornerCropMarks(AppUserDefaults::useCropMarksOnFilesViaUserDefaults());
    if (!crosshair_.showCornerCropMarks()) return;
    // A normed value of 0.5 gives an inset of 10 percent. It is measured against currImageSize_,
    // which must be set by then.
    updateGraphPaperBorderInsetPercentage(
        settings.normedValueForSettingItemAtIndex(MSettings::kCropInset) * 20.0);
    crosshair_.setCornerCropMarkLineWidth(kCropMarkLineWidth);
    crosshair_.setCornerCropMarkColor(cropMarkColor());
}

void ExportImageViewController::updateGraphPaperBorderInsetPercentage(double percent) {
    crosshair_.setCornerCropMarkInsetPercentage(percent, QSizeF(currImageSize_));
}

QImage ExportImageViewController::makeImageAtSize(const MvModelController& model,
                                                  const QSize& size) {
    return makeImageAtSize(model.settings(), size);
}

QImage ExportImageViewController::makeImageAtSize(const MSettings& settings, const QSize& size) {
    ExportImageViewController controller;
    controller.updateWithSettings(settings, size);
    return controller.mainView();
}
