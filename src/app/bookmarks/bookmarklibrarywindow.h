#pragma once
#include <cstdint>
#include <vector>

#include <QString>
#include <QStringList>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSortFilterProxyModel;

namespace mirevo {

class BookmarkLibraryView;
class BookmarkListModel;
class PatternWorkspace;

// The bookmark library in a window of its own beside the main window: every bookmark as a
// thumbnail with its name, a filter by name, newest first or by name, renaming in place, opening
// one (a step of the history, as the bookmark prompt's Load is), and deleting any number as one
// step, asked first when it is more than one.
//
// The main window owns it; it works on that window's workspace and stays until the window goes.
class BookmarkLibraryWindow : public QWidget {
    Q_OBJECT
public:
    enum class Order { Newest, Name };

    BookmarkLibraryWindow(PatternWorkspace& workspace, QWidget* mainWindow);
    ~BookmarkLibraryWindow() override;

    // The selected bookmarks' positions in the library, in its order.
    std::vector<uint64_t> selectedBookmarks() const;
    // Opens the current bookmark's pattern; nothing without one.
    void openCurrent();
    // Deletes the selected bookmarks, asking first when there are several.
    void deleteSelected();
    void setOrder(Order order);

    BookmarkListModel* model() const { return model_; }
    QSortFilterProxyModel* proxy() const { return proxy_; }
    BookmarkLibraryView* view() const { return view_; }
    QLineEdit* filterField() const { return filterField_; }
    QComboBox* orderChoice() const { return orderChoice_; }
    QLabel* countLabel() const { return countLabel_; }
    QPushButton* openButton() const { return openButton_; }
    QPushButton* deleteButton() const { return deleteButton_; }

signals:
    // A bookmark's pattern became the current one.
    void patternOpened();

private:
    void updateCount();
    void updateButtons();

    PatternWorkspace& workspace_;
    BookmarkListModel* model_;
    QSortFilterProxyModel* proxy_;
    BookmarkLibraryView* view_;
    QLineEdit* filterField_;
    QComboBox* orderChoice_;
    QLabel* countLabel_;
    QPushButton* openButton_;
    QPushButton* deleteButton_;
};

}  // namespace mirevo
