/*
 * Lays out and paints a bookmark cell: a thumbnail centred at the top and up to two caption lines
 * below it. The static rectangles are the single source of that layout, used by painting and by
 * the in-place editor, and open to the view for telling a click on the name from one on the
 * picture. sizeHint has to reserve the room those rectangles assume, so a change to the padding or
 * the line count must hold for all of them.
 */
#include "app/bookmarks/bookmarkdelegate.h"

#include <algorithm>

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
    // Three paddings: above the picture, between picture and text, and below the text. With a line
    // spacing of 16 a cell is 140 by 178.
    return {kThumbnailSide + 2 * kPadding,
            kThumbnailSide + 3 * kPadding + kTextLines * fm.lineSpacing()};
}

QRect BookmarkDelegate::thumbnailRect(const QRect& cell) {
    return {cell.left() + (cell.width() - kThumbnailSide) / 2, cell.top() + kPadding,
            kThumbnailSide, kThumbnailSide};
}

QRect BookmarkDelegate::captionRect(const QRect& cell) {
    const QRect thumb = thumbnailRect(cell);
    // QRect::bottom() is the last row inside, hence the + 1. In a 178-high cell at top 0 the
    // picture ends at row 133, and the caption starts at 140 and is 38 high: two lines of 16 and
    // the lower padding.
    return {cell.left() + kPadding, thumb.bottom() + 1 + kPadding, cell.width() - 2 * kPadding,
            cell.bottom() - thumb.bottom() - kPadding};
}

void BookmarkDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                            const QModelIndex&) const {
    const QRect caption = captionRect(option.rect);
    // Some styles give a line edit a minimum width when they polish it, which would push it over
    // the next cell's name: polished now, it fits its own cell.
    editor->ensurePolished();
    editor->setMinimumWidth(0);
    // At least half the caption, about one of its two lines, and cut off at the cell's bottom edge
    // by the std::min below.
    const int height = std::max(editor->sizeHint().height(), caption.height() / 2);
    editor->setGeometry(option.rect.left(), caption.top(), option.rect.width(),
                        std::min(height, option.rect.bottom() - caption.top() + 1));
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
        // The Active colours are named outright, so a selection looks the same while the window is
        // inactive.
        painter->fillPath(path, option.palette.color(QPalette::Active, QPalette::Highlight));
    }
    // The keyboard's place among the cells, selected or not.
    if (option.state & QStyle::State_HasFocus) {
        QPainterPath ring;
        // The 2-pixel pen runs 1.5 inside the edge and so covers 0.5 to 2.5, staying within the
        // selection fill, which begins at 0.5.
        ring.addRoundedRect(QRectF(cell).adjusted(1.5, 1.5, -1.5, -1.5), kCornerRadius,
                            kCornerRadius);
        painter->strokePath(ring, QPen(option.palette.color(QPalette::Active,
                                                            selected ? QPalette::HighlightedText
                                                                     : QPalette::Highlight),
                                       2.0, Qt::DashLine));
    }

    const QRect thumb = thumbnailRect(cell);
    checkers_.draw(*painter, thumb);
    const QVariant decoration = index.data(Qt::DecorationRole);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    if (decoration.typeId() == QMetaType::QPixmap) {
        // A model's cached pixmap is drawn as it is, not converted at every paint.
        painter->drawPixmap(thumb, decoration.value<QPixmap>());
    } else if (decoration.canConvert<QImage>()) {
        const QImage image = decoration.value<QImage>();
        // With no picture the bare checkerboard stays visible.
        if (!image.isNull()) painter->drawImage(thumb, image);
    }

    const QRect textRect = captionRect(cell);
    painter->setPen(option.palette.color(QPalette::Active,
                                         selected ? QPalette::HighlightedText : QPalette::Text));
    QFont font = option.font;
    painter->setFont(font);
    const QStringList lines =
        captionLines(index.data(Qt::DisplayRole).toString(), QFontMetrics(font), textRect.width());
    painter->drawText(textRect, Qt::AlignHCenter | Qt::AlignTop, lines.join(QLatin1Char('\n')));
    painter->restore();
}

// Breaks greedily at spaces. With room for 10 equal characters, "Red spiral star" gives "Red
// spiral" and "star". Empty or blank text gives no lines.
QStringList BookmarkDelegate::captionLines(const QString& text, const QFontMetrics& fm, int width) {
    QStringList lines;
    QString rest = text.simplified();
    while (!rest.isEmpty()) {
        // The last permitted line takes all that remains, shortened if need be, which bounds the
        // result at kTextLines.
        if (lines.size() == kTextLines - 1 || fm.horizontalAdvance(rest) <= width) {
            lines << fm.elidedText(rest, Qt::ElideRight, width);
            break;
        }
        qsizetype cut = -1;  // the last space that ends a run of words that fits
        for (qsizetype space = rest.indexOf(u' '); space > 0;
             space = rest.indexOf(u' ', space + 1)) {
            if (fm.horizontalAdvance(rest.left(space)) > width) break;
            cut = space;
        }
        if (cut < 0) {
            // A word wider than the cell: its own line, shortened.
            const qsizetype end = rest.indexOf(u' ');
            lines << fm.elidedText(end < 0 ? rest : rest.left(end), Qt::ElideRight, width);
            if (end < 0) break;
            rest = rest.mid(end + 1);
        } else {
            lines << rest.left(cut);
            // simplified() left single spaces, so skipping one character lands on the next word,
            // and each pass shortens the rest.
            rest = rest.mid(cut + 1);
        }
    }
    return lines;
}

}  // namespace mirevo
