#pragma once
#include <cstdint>
#include <vector>

#include <QString>
#include <QStringList>
#include <QPointer>
#include <QWidget>

#include "app/common/backgroundbatch.h"

class QComboBox;
class QProgressDialog;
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
// Bookmarks leave as a folder of small Mirevo PNGs (the code in their metadata, the name as their
// Title) and come back from any pictures that carry a code, picked or dropped on the window;
// files are read and written off the main thread.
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

    // A full library says so wherever a bookmark is refused; it never drops one to make room.
    static void alertLibraryFull(QWidget* parent);
    static QString libraryFullMessage();

    // The side of an exported picture.
    static constexpr int kExportSide = 256;
    // Asks for pictures to import, or for the folder to export the selected bookmarks to (all
    // of them when none is selected).
    void chooseImport();
    void chooseExport();
    // Pictures (and the pictures in folders, not below) become bookmarks, as one step; ends in
    // a message saying what came of them. Cancelled, it adds none.
    void importFiles(const QStringList& paths);
    void exportTo(const QString& folder);
    bool isTransferring() const { return batch_ != nullptr; }
    BackgroundBatch* transfer() const { return batch_; }

    BookmarkListModel* model() const { return model_; }
    QSortFilterProxyModel* proxy() const { return proxy_; }
    BookmarkLibraryView* view() const { return view_; }
    QLineEdit* filterField() const { return filterField_; }
    QComboBox* orderChoice() const { return orderChoice_; }
    QLabel* countLabel() const { return countLabel_; }
    QPushButton* openButton() const { return openButton_; }
    QPushButton* deleteButton() const { return deleteButton_; }
    QPushButton* importButton() const { return importButton_; }
    QPushButton* exportButton() const { return exportButton_; }

signals:
    // A bookmark's pattern became the current one.
    void patternOpened();
    // An import or export is over; `message` is what the alert says.
    void transferFinished(const QString& message);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void updateCount();
    void updateButtons();
    void runBatch(BackgroundBatch* batch, const QString& label);
    void report(const QString& title, const QString& message);

    PatternWorkspace& workspace_;
    BookmarkListModel* model_;
    QSortFilterProxyModel* proxy_;
    BookmarkLibraryView* view_;
    QLineEdit* filterField_;
    QComboBox* orderChoice_;
    QLabel* countLabel_;
    QPushButton* openButton_;
    QPushButton* deleteButton_;
    QPushButton* importButton_;
    QPushButton* exportButton_;
    QPointer<BackgroundBatch> batch_;
    QPointer<QProgressDialog> progress_;
};

}  // namespace mirevo
