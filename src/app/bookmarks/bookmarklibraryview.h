#pragma once
#include <QListView>
#include <QString>

namespace mirevo {

// The library's grid of bookmark cells. A double click on a name edits it in place (as F2
// does); on the picture it opens the pattern, as Enter does (the view's activated signal).
class BookmarkLibraryView : public QListView {
    Q_OBJECT
public:
    explicit BookmarkLibraryView(QWidget* parent = nullptr);

    // What an empty grid says in its middle.
    void setPlaceholderText(const QString& text);
    const QString& placeholderText() const { return placeholderText_; }

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString placeholderText_;
};

}  // namespace mirevo
