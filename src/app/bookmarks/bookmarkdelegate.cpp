#include "app/bookmarks/bookmarkdelegate.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace mirevo {

BookmarkDelegate::BookmarkDelegate(QObject* parent) : QStyledItemDelegate(parent) {
    checkers_.setShowCheckerboard(true);
    checkers_.setCheckerSize(kCheckerSize);
    checkers_.setShowGridLines(false);
    checkers_.setShowCornerCropMarks(false);
}

QSize BookmarkDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    const QFontMetrics fm(option.font);
    return {kThumbnailSide + 2 * kPadding,
            kThumbnailSide + 3 * kPadding + kTextLines * fm.lineSpacing()};
}

void BookmarkDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    const QRect cell = option.rect;
    const bool selected = option.state & QStyle::State_Selected;
    if (selected) {
        QPainterPath path;
        path.addRoundedRect(QRectF(cell).adjusted(0.5, 0.5, -0.5, -0.5), kCornerRadius,
                            kCornerRadius);
        painter->fillPath(path, option.palette.color(QPalette::Active, QPalette::Highlight));
    }

    const QRect thumb(cell.left() + (cell.width() - kThumbnailSide) / 2, cell.top() + kPadding,
                      kThumbnailSide, kThumbnailSide);
    checkers_.draw(*painter, thumb);
    const QVariant decoration = index.data(Qt::DecorationRole);
    QImage image;
    if (decoration.canConvert<QImage>()) image = decoration.value<QImage>();
    if (image.isNull() && decoration.canConvert<QPixmap>())
        image = decoration.value<QPixmap>().toImage();
    if (!image.isNull()) {
        painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter->drawImage(thumb, image);
    }

    const QRect textRect(cell.left() + kPadding, thumb.bottom() + 1 + kPadding,
                         cell.width() - 2 * kPadding, cell.bottom() - thumb.bottom() - kPadding);
    painter->setPen(option.palette.color(QPalette::Active,
                                         selected ? QPalette::HighlightedText : QPalette::Text));
    QFont font = option.font;
    painter->setFont(font);
    const QFontMetrics fm(font);
    // Long summaries are cut at the cell's edge rather than wrapped past its last line.
    QString text = index.data(Qt::DisplayRole).toString();
    QStringList lines;
    QString rest = text;
    for (int line = 0; line < kTextLines && !rest.isEmpty(); ++line) {
        if (line == kTextLines - 1) {
            lines << fm.elidedText(rest, Qt::ElideRight, textRect.width());
            break;
        }
        int n = rest.size();
        while (n > 0 && fm.horizontalAdvance(rest.left(n)) > textRect.width()) {
            const int space = rest.lastIndexOf(QLatin1Char(' '), n - 1);
            n = space > 0 ? space : n - 1;
        }
        if (n <= 0) n = 1;
        lines << rest.left(n);
        rest = rest.mid(n).trimmed();
    }
    painter->drawText(textRect, Qt::AlignHCenter | Qt::AlignTop, lines.join(QLatin1Char('\n')));
    painter->restore();
}

}  // namespace mirevo
