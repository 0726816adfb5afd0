#pragma once
#include <cstdint>
#include <functional>

#include <QString>

#include "app/popovers/popover.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace mirevo {

class BookmarkDelegate;
class PatternWorkspace;

// The bookmark prompt: the current pattern's magic code in an editable, checked field, the
// bookmark list with thumbnails, and five commands (load the code, save the current pattern,
// remove the selected bookmark, remove all, cancel).
//
// The workspace and the parent belong to the main window, which is also the prompt's Qt parent
// and so outlives it. A loaded code and a removed bookmark go to the workspace, which stores the
// list; saving the current pattern and emptying the list are asked of the window.
class BookmarkPopover : public Popover {
    Q_OBJECT
public:
    static constexpr int kMagicCodeErrNotACode = 101;
    static constexpr int kMagicCodeErrWrongLength = 102;
    static constexpr int kMagicCodeErrOtherVersion = 103;

    explicit BookmarkPopover(QWidget* owner = nullptr);
    ~BookmarkPopover() override;

    // None without an owner or a workspace.
    static BookmarkPopover* makeBookmarkPopover(QWidget* anchorOwner, PatternWorkspace* workspace);

    // Button actions.
    void loadSelected();
    void requestSaveBookmark();
    void clearSelected();
    void clearAll();
    void cancel();

    void codeTextEdited();
    // The bookmark list view's selection changed to these rows (the first counts).
    void bookmarksSelected(const QList<int>& rows);

    bool isValidText(const QString& text);
    bool updateTextValidityState();
    void updateButtonStates();
    bool isMagicCodeOnBookmarkList(const QString& magicCode) const;
    QString magicCodeForBookmarkItemAtIndex(int64_t index) const;  // empty when none there

    int64_t selectedIndex() const { return selectedIndex_; }
    bool somethingWasSelected() const { return somethingWasSelected_; }
    const QString& magicCodeStringValue() const { return magicCodeStringValue_; }
    // "OmACK" or "OmNAK": the image the indicator shows.
    const QString& magicCodeErrorIndicatorImageName() const { return indicatorImageName_; }
    int bookmarkCount() const;

    QLineEdit* magicCodeTextField() const { return magicCodeTextField_; }
    QLabel* magicCodeErrorIndicator() const { return magicCodeErrorIndicator_; }
    QLabel* magicCodeErrorText() const { return magicCodeErrorText_; }
    QLabel* magicCodePrompt0Text() const { return magicCodePrompt0Text_; }
    QLabel* magicCodePrompt1Text() const { return magicCodePrompt1Text_; }
    QLabel* magicCodePrompt2Text() const { return magicCodePrompt2Text_; }
    QListWidget* bookmarksCollectionView() const { return bookmarksCollectionView_; }
    QPushButton* loadButton() const { return loadButton_; }
    QPushButton* cancelButton() const { return cancelButton_; }
    QPushButton* clearAllButton() const { return clearAllButton_; }
    QPushButton* clearSelectedButton() const { return clearSelectedButton_; }
    QPushButton* saveButton() const { return saveButton_; }

signals:
    // A code was loaded into the workspace's pattern.
    void codeLoaded();
    // Save the current settings as a bookmark and store the list (nothing when already there).
    void saveBookmarkRequested();
    // Empty the list and store it; emitted before the prompt forgets its selection.
    void clearAllRequested();

protected:
    void popoverIsOpening() override;
    void changeEvent(QEvent* event) override;

private:
    void buildUI();
    void fitCodeFieldToItsFont();
    void prepareBookmarksCollectionView();
    void reloadBookmarksCollectionView();
    void setImageViewStatusIndicator(bool toOK);
    void setSelectedIndexTo(int64_t index);
    void setFieldText(const QString& text);
    void loadBookmarkItem();
    void saveBookmark();
    void clearSelectedBookmarkList();
    void clearAllBookmarkList();
    void updateBookmarkCountText();
    int32_t expectedCodeLength() const;

    PatternWorkspace* workspace_ = nullptr;
    bool somethingWasSelected_ = false;
    int64_t selectedIndex_ = -1;
    QString magicCodeStringValue_;
    QString indicatorImageName_;
    bool settingFieldText_ = false;

    QLineEdit* magicCodeTextField_ = nullptr;
    QLabel* magicCodeErrorIndicator_ = nullptr;
    QLabel* magicCodeErrorText_ = nullptr;
    QLabel* magicCodePrompt0Text_ = nullptr;
    QLabel* magicCodePrompt1Text_ = nullptr;
    QLabel* magicCodePrompt2Text_ = nullptr;
    QListWidget* bookmarksCollectionView_ = nullptr;
    BookmarkDelegate* cellDelegate_ = nullptr;
    QPushButton* loadButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QPushButton* clearAllButton_ = nullptr;
    QPushButton* clearSelectedButton_ = nullptr;
    QPushButton* saveButton_ = nullptr;
};

}  // namespace mirevo
