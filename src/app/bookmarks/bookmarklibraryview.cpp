/*
 * Shows the library as a wrapping grid of equal cells drawn by BookmarkDelegate, and adds two
 * things to QListView: editing a name by double click and a text for an empty grid. Both rely on
 * the base class, which handles the clicks not taken here and paints before the text goes on top.
 */
#include "app/bookmarks/bookmarklibraryview.h"

#include <QMouseEvent>
#include <QPainter>

#include "app/bookmarks/bookmarkdelegate.h"

namespace mirevo {

BookmarkLibraryView::BookmarkLibraryView(QWidget* parent) : QListView(parent) {
    setViewMode(QListView::IconMode);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    setMovement(QListView::Static);
    // Icon mode makes the cells draggable and the view a drop target; pictures dropped on it
    // are the window's to take.
    setDragEnabled(false);
    setAcceptDrops(false);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionRectVisible(true);
    setEditTriggers(QAbstractItemView::EditKeyPressed);
    setUniformItemSizes(true);
    setSpacing(4);
    setItemDelegate(new BookmarkDelegate(this));
}

void BookmarkLibraryView::mouseDoubleClickEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    // A hit on the caption returns without calling the base class, so the same double click does
    // not also activate the cell and open its pattern.
    if (index.isValid() && event->button() == Qt::LeftButton &&
        BookmarkDelegate::captionRect(visualRect(index)).contains(event->position().toPoint())) {
        setCurrentIndex(index);
        edit(index);
        event->accept();
        return;
    }
    QListView::mouseDoubleClickEvent(event);
}

void BookmarkLibraryView::setPlaceholderText(const QString& text) {
    if (text == placeholderText_) return;
    placeholderText_ = text;
    viewport()->update();
}

void BookmarkLibraryView::paintEvent(QPaintEvent* event) {
    QListView::paintEvent(event);
    // Rows are counted in the view's own model, so under a filtering proxy the text also appears
    // when bookmarks exist but none match.
    if (placeholderText_.isEmpty() || (model() && model()->rowCount(rootIndex()) > 0)) return;
    QPainter painter(viewport());
    QColor colour = palette().color(QPalette::Text);
    colour.setAlphaF(0.6f);
    painter.setPen(colour);
    const QRect room = viewport()->rect().adjusted(24, 24, -24, -24);
    painter.drawText(room, Qt::AlignCenter | Qt::TextWordWrap, placeholderText_);
}

}  // namespace mirevo
