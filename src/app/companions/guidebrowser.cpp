/*
 * Hands pictures to the text layout already resampled for the screen, and sets the horizontal
 * scroll bar policy again when the document or the widget changes size. Both events matter,
 * because the policy compares the document's width with the viewport's.
 */
#include "app/companions/guidebrowser.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPixmap>
#include <QTextDocument>

namespace mirevo {

GuideBrowser::GuideBrowser(QWidget* parent) : QTextBrowser(parent) {
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            &GuideBrowser::fitScrollBar);
}

void GuideBrowser::resizeEvent(QResizeEvent* event) {
    QTextBrowser::resizeEvent(event);
    fitScrollBar();
}

void GuideBrowser::fitScrollBar() {
    constexpr double kRoundingSlack = 2.0;
    const bool wider = document()->size().width() > viewport()->width() + kRoundingSlack;
    setHorizontalScrollBarPolicy(wider ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

QVariant GuideBrowser::loadResource(int type, const QUrl& name) {
    QVariant resource = QTextBrowser::loadResource(type, name);
    if (type != QTextDocument::ImageResource || !resource.isValid()) return resource;
    QImage image;
    if (resource.canConvert<QImage>() && resource.typeId() == QMetaType::QImage)
        image = resource.value<QImage>();
    else if (resource.typeId() == QMetaType::QPixmap)
        image = resource.value<QPixmap>().toImage();
    else
        image.loadFromData(resource.toByteArray());
    if (image.isNull()) return resource;
    const qreal ratio = devicePixelRatioF();
    // At a pixel ratio of 1.5 an 800 x 600 picture becomes 600 x 450 pixels, and the ratio set on
    // it below makes it show as 400 x 300. The lower bound of 1 x 1 keeps a tiny picture from
    // rounding to an empty size.
    const QSize size = (QSizeF(image.size()) * ratio / 2.0).toSize().expandedTo(QSize(1, 1));
    if (size != image.size())
        image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    image.setDevicePixelRatio(ratio);
    return image;
}

}  // namespace mirevo
