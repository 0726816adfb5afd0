#pragma once
#include <QString>
#include <QTextDocument>
#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSplitter;
class QTextBrowser;

namespace mirevo {

// The user guide: its page (HTML built from the same source as the PDF guide) as text a screen
// reader can read, a contents list of its sections beside it, and a search field; or an error
// label when the page is missing or empty. Closing only hides the window; window and page stay
// for the next time.
class GuideWindow : public QWidget {
    Q_OBJECT
public:
    static GuideWindow* makeWindow();
    explicit GuideWindow(QWidget* parent = nullptr);

    // A file path or a resource path (":/guide/<name>/index.html"); the page's pictures are
    // found beside it.
    void setUserGuideURL(const QString& path) { userGuideURL = path; }
    void setUserGuideWindowTitle(const QString& title) { userGuideWindowTitle = title; }

    // Loads the page when its address changed since the last showing, then shows the window.
    void showWindow();
    void handleDoneButton();
    void dismiss();

    // Moves to the next (or previous) place holding the search field's text, from the current
    // one, round the end; false (and a note beside the field) when there is none.
    bool findNext(QTextDocument::FindFlags flags = {});
    // Scrolls so the section of this contents row starts at the top.
    void showSection(int row);

    bool documentShown() const;
    QLabel* errorLabel() const { return errorLabel_; }
    QTextBrowser* browser() const { return browser_; }
    QListWidget* contents() const { return contents_; }
    QLineEdit* searchField() const { return searchField_; }
    QLabel* searchStatus() const { return searchStatus_; }

private:
    void loadContents();
    void fillContents();
    void fitContentsWidth();
    void followScrolling();

    QString userGuideURL;
    QString userGuideWindowTitle;
    QString loadedURL;
    bool loaded = false;
    QLineEdit* searchField_;
    QLabel* searchStatus_;
    QSplitter* splitter_;
    QListWidget* contents_;
    QTextBrowser* browser_;
    QLabel* errorLabel_;
    QPushButton* doneButton_;
};

}  // namespace mirevo
