/*
 * Keeps a snapshot of codes and names and turns a change of the workspace's library into row
 * signals for the views. On bookmarksChanged, follow() takes a new snapshot, compares it by code
 * with rows_, and edits rows_ between the matching begin and end calls. Texts are answered from
 * the snapshot, while a thumbnail is looked up in the library by code and cached. A rename goes to
 * the workspace first and reaches the rows through follow().
 */
#include "app/bookmarks/bookmarklistmodel.h"

#include <algorithm>

#include "app/common/patternworkspace.h"
#include "core/codes/bookmarklist.h"
#include "platform/output/imagethumbnail.h"

namespace mirevo {

namespace {
// True when `shorter` is `longer` with some rows taken out (codes compared, order kept).
template <class Row>
bool isSubsequence(const std::vector<Row>& shorter, const std::vector<Row>& longer) {
    // j counts the shorter list's rows met so far, in order. With A B C against A C it goes to 1
    // at A, stays at B and reaches 2 at C. An empty shorter list passes, so emptying the library
    // is a plain removal.
    size_t j = 0;
    for (size_t i = 0; i < longer.size() && j < shorter.size(); ++i)
        if (longer[i].code == shorter[j].code) ++j;
    return j == shorter.size();
}
}  // namespace

BookmarkListModel::BookmarkListModel(PatternWorkspace& workspace, QObject* parent)
    : QAbstractListModel(parent), workspace_(workspace), rows_(currentRows()),
      pixmaps_(kPixmapCacheSize) {
    connect(&workspace_, &PatternWorkspace::bookmarksChanged, this, &BookmarkListModel::follow);
}

std::vector<BookmarkListModel::Row> BookmarkListModel::currentRows() const {
    const BookmarkList& list = workspace_.bookmarks();
    std::vector<Row> rows;
    rows.reserve(list.count());
    for (const Bookmark& b : list.bookmarkItemArray())
        rows.push_back({b.magicCodeString(), b.displayString()});
    return rows;
}

void BookmarkListModel::follow() {
    std::vector<Row> now = currentRows();
    const auto same = [](const Row& a, const Row& b) { return a.code == b.code; };
    // Same codes in the same order, so just names can differ. Each is stored before dataChanged,
    // because a view may call data() from inside the signal.
    if (now.size() == rows_.size() && std::equal(now.begin(), now.end(), rows_.begin(), same)) {
        for (size_t i = 0; i < now.size(); ++i)
            if (now[i].name != rows_[i].name) {
                rows_[i].name = now[i].name;
                const QModelIndex at = index(static_cast<int>(i));
                emit dataChanged(at, at, {Qt::DisplayRole, Qt::EditRole, Qt::ToolTipRole});
            }
        return;
    }
    if (now.size() < rows_.size() && isSubsequence(now, rows_)) {
        // From the end, so the rows still to go keep their numbers.
        size_t j = now.size();
        // With A B C D becoming A D, D is matched, then C and B form one run: first stops at 1 and
        // rows 1 to 2 go in a single step. Setting i to first lets the loop's own decrement go on
        // at row 0.
        for (size_t i = rows_.size(); i-- > 0;) {
            if (j > 0 && rows_[i].code == now[j - 1].code) {
                --j;
                continue;
            }
            size_t first = i;
            while (first > 0 && !(j > 0 && rows_[first - 1].code == now[j - 1].code)) --first;
            beginRemoveRows({}, static_cast<int>(first), static_cast<int>(i));
            rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(first),
                        rows_.begin() + static_cast<std::ptrdiff_t>(i) + 1);
            endRemoveRows();
            i = first;
        }
    } else if (now.size() > rows_.size() && isSubsequence(rows_, now)) {
        size_t j = 0;  // the next old row
        // With A C becoming X A B C, X goes in at row 0 and B at row 2. rows_ grows as it is
        // walked, so j has to skip the rows just put in to stay on the next old one.
        for (size_t i = 0; i < now.size();) {
            if (j < rows_.size() && rows_[j].code == now[i].code) {
                ++i;
                ++j;
                continue;
            }
            size_t last = i;
            while (last + 1 < now.size() && !(j < rows_.size() && rows_[j].code == now[last + 1].code))
                ++last;
            beginInsertRows({}, static_cast<int>(i), static_cast<int>(last));
            rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(i),
                         now.begin() + static_cast<std::ptrdiff_t>(i),
                         now.begin() + static_cast<std::ptrdiff_t>(last) + 1);
            endInsertRows();
            j += last - i + 1;
            i = last + 1;
        }
    } else {
        // Neither list fits inside the other, as when A B becomes B A or one change both adds and
        // removes. The views start over and lose their selection.
        beginResetModel();
        rows_ = std::move(now);
        endResetModel();
        return;
    }
    // A name may have changed in the same store (another copy's merge).
    follow();
}

int BookmarkListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant BookmarkListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= static_cast<int>(rows_.size())) return {};
    const Row& row = rows_[static_cast<size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return QString::fromStdString(row.name);
    case Qt::ToolTipRole:
        return QString::fromStdString(row.name) + QLatin1Char('\n') +
               QString::fromStdString(row.code);
    case CodeRole:
        return QString::fromStdString(row.code);
    case StoredOrderRole:
        return index.row();
    case SortNameRole:
        return QString::fromStdString(row.name).toCaseFolded();
    case Qt::DecorationRole: {
        const QString code = QString::fromStdString(row.code);
        if (const QPixmap* cached = pixmaps_.object(code)) return *cached;
        // By code: while the rows follow a change, a row number may be the library's old one.
        const auto& items = workspace_.bookmarks().bookmarkItemArray();
        const auto found = std::find_if(items.begin(), items.end(), [&row](const Bookmark& b) {
            return b.magicCodeString() == row.code;
        });
        if (found == items.end()) return {};
        const QImage image = ImageThumbnail::imageOf(found->displayImage());
        if (image.isNull()) return {};
        // The cache owns the pixmap and may delete it on a later insert, so the caller gets a
        // copy. A failed lookup above is not cached and is tried again when next asked for.
        auto* pixmap = new QPixmap(QPixmap::fromImage(image));
        ++pixmapsMade_;
        pixmaps_.insert(code, pixmap);
        return *pixmap;
    }
    default:
        return {};
    }
}

// The row is used as the library position, so rows_ has to be in step with the library when an
// edit is committed.
bool BookmarkListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole) return false;
    // The workspace says bookmarksChanged, and follow() tells the views.
    return workspace_.renameBookmark(static_cast<uint64_t>(index.row()), value.toString());
}

Qt::ItemFlags BookmarkListModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable |
           Qt::ItemNeverHasChildren;
}

}  // namespace mirevo
