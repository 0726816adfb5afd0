#pragma once
#include <QListView>

namespace mirevo {

// The library's grid of bookmark cells. A double click on a name edits it in place (as F2
// does); on the picture it opens the pattern, as Enter does (the view's activated signal).
class BookmarkLibraryView : public QListView {
    Q_OBJECT
public:
    explicit BookmarkLibraryView(QWidget* parent = nullptr);

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

}  // namespace mirevo
