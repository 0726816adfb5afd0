#pragma once
#include <string>
#include <vector>

#include <QAbstractListModel>
#include <QCache>
#include <QPixmap>
#include <QPointer>

namespace mirevo {

class PatternWorkspace;

// The workspace's bookmark library as a list model, one row per bookmark in the stored order
// (newest first): the name to show and edit, the thumbnail, and a tooltip with the code. Edits
// go through the workspace, and the rows follow its bookmarksChanged with the least change a
// view can take (a few rows in or out, names changed) rather than a reset.
//
// Thumbnails become pixmaps only when a view asks for them, once per code: a library of 1000
// costs nothing for the rows that are never scrolled to.
class BookmarkListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role {
        CodeRole = Qt::UserRole + 1,  // the magic code
        StoredOrderRole,              // the row in the library, for sorting back to it
        SortNameRole,                 // the name case-folded, which a collator of any locale
                                      // (the C one too) sorts regardless of case
    };
    // Pixmaps kept at most; a window shows a few dozen.
    static constexpr int kPixmapCacheSize = 300;

    explicit BookmarkListModel(PatternWorkspace& workspace, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Pixmaps made since the model was made, for tests that want none made for rows unseen.
    int pixmapsMade() const { return pixmapsMade_; }

private:
    struct Row {
        std::string code;
        std::string name;
    };
    std::vector<Row> currentRows() const;
    void follow();

    PatternWorkspace& workspace_;
    std::vector<Row> rows_;
    mutable QCache<QString, QPixmap> pixmaps_;
    mutable int pixmapsMade_ = 0;
};

}  // namespace mirevo
