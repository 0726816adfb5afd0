#pragma once
#include <QFontMetrics>
#include <QStringList>
#include <QStyledItemDelegate>

#include "platform/output/graphpaperpainter.h"

namespace mirevo {

// Draws one cell of the bookmark list: the thumbnail over a checkerboard (so transparent
// patterns show as such), its display text below, and a rounded selection background.
//
// The cell reads the thumbnail from Qt::DecorationRole (a QImage or QPixmap) and the text from
// Qt::DisplayRole; selection comes from the view.
class BookmarkDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kThumbnailSide = 128;
    static constexpr double kCheckerSize = 8.0;
    static constexpr double kCornerRadius = 4.0;
    static constexpr int kPadding = 6;
    static constexpr int kTextLines = 2;

    explicit BookmarkDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // A name edited in place is edited where it is shown, under the thumbnail.
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

    // Where a cell shows its thumbnail and its caption.
    static QRect thumbnailRect(const QRect& cell);
    static QRect captionRect(const QRect& cell);

    const GraphPaperPainter& graphPaperViewTransCheckers() const { return checkers_; }

    // The caption as drawn in `width`: whole words per line, at most kTextLines lines; what
    // does not fit ends in an ellipsis, never in a cut word.
    static QStringList captionLines(const QString& text, const QFontMetrics& fm, int width);

private:
    GraphPaperPainter checkers_;
};

}  // namespace mirevo
