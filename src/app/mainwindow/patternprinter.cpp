/*
 * Renders the pattern once as a square picture and paints it on a page, either centred or repeated
 * from the top left corner. Painting works in printer dots, so the stored width goes from
 * centimetres to inches to dots. The print preview calls the same painting code through
 * paintRequested; its controls store the new width or tiling here first and then ask for an
 * update, so the next painting uses it.
 */
#include "app/mainwindow/patternprinter.h"

#include <algorithm>
#include <cmath>

#include <QBoxLayout>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>

#include "app/common/alertprompt.h"
#include "app/common/localizedstrings.h"
#include "app/common/patternworkspace.h"
#include "core/render/bitmap.h"
#include "platform/output/exportpicture.h"

namespace mirevo {

PatternPrinter::PatternPrinter(PatternWorkspace& workspace, QObject* parent)
    : QObject(parent), workspace_(workspace) {}

bool PatternPrinter::paint(QPrinter* printer) const {
    QPainter painter;
    if (!painter.begin(printer)) return false;
    const double dpi = printer->resolution();
    const QRectF page(0, 0, printer->width(), printer->height());
    const double inches = widthCentimetres_ / 2.54;
    // A single picture never spills off the paper.
    const double side = tiled_ ? inches * dpi : std::min({inches * dpi, page.width(), page.height()});
    // A side under one dot leaves the page blank, which counts as success. It also keeps the
    // tiling loops below from stepping by zero, which would never end.
    if (side < 1.0) return painter.end();
    // At 600 dpi, 15 cm is 3543 dots, rendered as 1772 pixels and scaled up by drawImage. At 96
    // dpi it is 567 dots, and as many pixels, since more than one a dot would be lost.
    const int pixels = std::clamp(
        static_cast<int>(std::lround(std::min(side, side / dpi * kRenderDotsPerInch))), 1,
        static_cast<int>(Bitmap::kMaxSide));
    const QImage picture = ExportPicture::makeImageAtSize(workspace_.document(),
                                                          QSize(pixels, pixels),
                                                          workspace_.preferences());
    if (picture.isNull()) return false;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!tiled_) {
        const QRectF target(page.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
        painter.drawImage(target, picture);
        return painter.end();
    }
    // Tiles start at the top left corner; the last column and row may run past the page and are
    // cut here.
    painter.setClipRect(page);
    for (double y = page.top(); y < page.bottom(); y += side)
        for (double x = page.left(); x < page.right(); x += side)
            painter.drawImage(QRectF(x, y, side, side), picture);
    return painter.end();
}

void PatternPrinter::showPreview(QWidget* parent) {
    auto* printer = new QPrinter(QPrinter::HighResolution);
    printer->setDocName(workspace_.proposedFileName());
    auto* dialog = new QPrintPreviewDialog(printer, parent);
    dialog->setObjectName(QStringLiteral("printPreview"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(LocalizedStrings::text("kPrintTitle"));
    // The dialog does not own a printer passed to it. QObject emits destroyed after the dialog's
    // own destructor has run, so the printer outlasts its use there.
    connect(dialog, &QObject::destroyed, this, [printer] { delete printer; });
    QPointer<QWidget> alertParent(parent);
    connect(dialog, &QPrintPreviewDialog::paintRequested, this, [this, alertParent](QPrinter* p) {
        if (!paint(p) && alertParent)
            AlertPrompt::postWarningAlert(alertParent, AlertPrompt::Kind::Failure,
                                          LocalizedStrings::text("kPrintFailed_Title"),
                                          LocalizedStrings::text("kPrintFailed"),
                                          LocalizedStrings::text("kAlertOK"), QString(), {}, {});
    });

    auto* options = new QWidget(dialog);
    auto* row = new QHBoxLayout(options);
    auto* width = new QDoubleSpinBox(options);
    width->setObjectName(QStringLiteral("printWidth"));
    width->setAccessibleName(LocalizedStrings::text("kPrintWidthName"));
    width->setRange(1.0, 100.0);
    width->setDecimals(1);
    width->setSuffix(QStringLiteral(" cm"));
    // Set after the range, which would clamp it, and before the connections below, so filling in
    // the controls causes no repaint.
    width->setValue(widthCentimetres_);
    auto* label = new QLabel(LocalizedStrings::text("kPrintWidthLabel"), options);
    label->setBuddy(width);
    auto* tile = new QCheckBox(LocalizedStrings::text("kPrintTile"), options);
    tile->setObjectName(QStringLiteral("printTiled"));
    tile->setChecked(tiled_);
    row->addWidget(label);
    row->addWidget(width);
    row->addSpacing(12);
    row->addWidget(tile);
    row->addStretch();
    // Index 1 puts the row just after the first item of the dialog's own layout, which has to be a
    // box layout for this.
    if (auto* layout = qobject_cast<QBoxLayout*>(dialog->layout())) layout->insertWidget(1, options);
    auto* preview = dialog->findChild<QPrintPreviewWidget*>();
    connect(width, &QDoubleSpinBox::valueChanged, this, [this, preview](double value) {
        widthCentimetres_ = value;
        if (preview) preview->updatePreview();
    });
    connect(tile, &QCheckBox::toggled, this, [this, preview](bool on) {
        tiled_ = on;
        if (preview) preview->updatePreview();
    });
    dialog->open();
}

}  // namespace mirevo
