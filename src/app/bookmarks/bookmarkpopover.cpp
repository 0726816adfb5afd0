/*
 * Runs the prompt for pattern codes: a field to type one, a row of stored bookmarks to pick from,
 * and buttons to load, save and remove. The widgets are built once, without the workspace;
 * popoverIsOpening() then fills them from it when the prompt opens. Picking a bookmark writes its
 * code into the field, and typed and picked codes alike pass through isValidText(), which shows
 * the verdict. Loading and removing one bookmark are done on the workspace directly, while saving
 * and clearing all are sent out as signals.
 */
#include "app/bookmarks/bookmarkpopover.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/bookmarks/bookmarkdelegate.h"
#include "app/common/localizedstrings.h"
#include "app/common/patternworkspace.h"
#include "app/views/accessiblewidget.h"
#include "core/codes/bookmarklist.h"
#include "core/codes/lettercodeinteger.h"
#include "core/codes/patterncodes.h"
#include "platform/output/imagethumbnail.h"

// Q_INIT_RESOURCE declares a global function, so it is called outside the namespace.
static void initResources_bookmarks() { Q_INIT_RESOURCE(bookmarks); }

namespace mirevo {

// The indicator images live in a static library; referencing them keeps them linked in.
static void initBookmarkResources() {
    static const bool once = [] {
        ::initResources_bookmarks();
        return true;
    }();
    (void)once;
}

namespace {
constexpr int kIndicatorSide = 20;

QString textK() { return LocalizedStrings::text("kstrCreatedItemName"); }
QString textM() { return LocalizedStrings::text("kMagicCodeDisplayName"); }
QString textL() { return LocalizedStrings::format("kLoadBookmarkButtonTxt", {textK()}); }
QString textS() { return LocalizedStrings::format("kSaveBookmarkButtonTxt", {textK()}); }

// The key of error message n, as the localized format names it.
QString errorKey(int n) {
    return LocalizedStrings::format("kErrMagicCode_FMT", {QString::number(n)});
}
}  // namespace

// buildUI() runs before workspace_ is given, so what depends on the library waits until the
// popover opens.
BookmarkPopover::BookmarkPopover(QWidget* owner) : Popover(owner) {
    AccessibleWidget::registerRole(staticMetaObject, QAccessible::Dialog, false);
    initBookmarkResources();
    buildUI();
}

BookmarkPopover::~BookmarkPopover() = default;

BookmarkPopover* BookmarkPopover::makeBookmarkPopover(QWidget* anchorOwner,
                                                      PatternWorkspace* workspace) {
    // Without an owner or a workspace there is no popover, and the caller gets null. workspace_ is
    // set before preparePopover(), so it is there for whatever runs from then on.
    if (!anchorOwner || !workspace) return nullptr;
    auto* vc = new BookmarkPopover(anchorOwner);
    vc->workspace_ = workspace;
    vc->preparePopover();
    return vc;
}

void BookmarkPopover::buildUI() {
    setObjectName(QStringLiteral("bookmarkPopover"));
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(8);
    // The popover is always as large as its contents need, also when the message comes and goes.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    auto makeLabel = [this](const char* name) {
        auto* label = new QLabel(this);
        label->setObjectName(QLatin1String(name));
        label->setWordWrap(true);
        return label;
    };
    magicCodePrompt0Text_ = makeLabel("magicCodePrompt0Text");
    layout->addWidget(magicCodePrompt0Text_);

    auto* fieldRow = new QHBoxLayout;
    magicCodeTextField_ = new QLineEdit(this);
    magicCodeTextField_->setObjectName(QStringLiteral("magicCodeTextField"));
    // Only the family is set, so the size follows the desktop's font; the width follows it too
    // (see changeEvent).
    QFont mono;
    mono.setFamily(QStringLiteral("monospace"));
    mono.setStyleHint(QFont::Monospace);
    magicCodeTextField_->setFont(mono);
    fitCodeFieldToItsFont();
    magicCodeErrorIndicator_ = new QLabel(this);
    magicCodeErrorIndicator_->setObjectName(QStringLiteral("magicCodeErrorIndicator"));
    magicCodeErrorIndicator_->setFixedSize(kIndicatorSide, kIndicatorSide);
    fieldRow->addWidget(magicCodeTextField_, 1);
    fieldRow->addWidget(magicCodeErrorIndicator_);
    layout->addLayout(fieldRow);

    magicCodeErrorText_ = makeLabel("magicCodeErrorText");
    {
        QPalette pal = magicCodeErrorText_->palette();
        pal.setColor(QPalette::WindowText, QColor(0xc8, 0x32, 0x2d));
        magicCodeErrorText_->setPalette(pal);
    }
    magicCodeErrorText_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(magicCodeErrorText_);
    magicCodePrompt1Text_ = makeLabel("magicCodePrompt1Text");
    layout->addWidget(magicCodePrompt1Text_);
    magicCodePrompt2Text_ = makeLabel("magicCodePrompt2Text");
    layout->addWidget(magicCodePrompt2Text_);

    bookmarksCollectionView_ = new QListWidget(this);
    bookmarksCollectionView_->setObjectName(QStringLiteral("bookmarksCollectionView"));
    layout->addWidget(bookmarksCollectionView_);

    auto makeButton = [this](const char* name) {
        auto* button = new QPushButton(this);
        button->setObjectName(QLatin1String(name));
        // In a dialog an autoDefault button becomes the default while it has focus; with this off,
        // that role stays with Load.
        button->setAutoDefault(false);
        return button;
    };
    // Made in the order they are shown in: the order of Tab and of what a screen reader lists.
    clearSelectedButton_ = makeButton("clearSelectedButton");
    clearAllButton_ = makeButton("clearAllButton");
    cancelButton_ = makeButton("cancelButton");
    saveButton_ = makeButton("saveButton");
    loadButton_ = makeButton("loadButton");
    loadButton_->setDefault(true);
    cancelButton_->setText(LocalizedStrings::text("kCancelBookmarkButtonTxt"));

    auto* removeRow = new QHBoxLayout;
    removeRow->addWidget(clearSelectedButton_);
    removeRow->addWidget(clearAllButton_);
    removeRow->addStretch(1);
    layout->addLayout(removeRow);
    auto* commandRow = new QHBoxLayout;
    commandRow->addWidget(cancelButton_);
    commandRow->addStretch(1);
    commandRow->addWidget(saveButton_);
    commandRow->addWidget(loadButton_);
    layout->addLayout(commandRow);

    connect(loadButton_, &QPushButton::clicked, this, [this] { loadSelected(); });
    connect(saveButton_, &QPushButton::clicked, this, [this] { requestSaveBookmark(); });
    connect(clearSelectedButton_, &QPushButton::clicked, this, [this] { clearSelected(); });
    connect(clearAllButton_, &QPushButton::clicked, this, [this] { clearAll(); });
    connect(cancelButton_, &QPushButton::clicked, this, [this] { cancel(); });
    // setFieldText() raises the flag, so its changes are skipped here and codeTextEdited() is left
    // to edits from elsewhere, such as typing.
    connect(magicCodeTextField_, &QLineEdit::textChanged, this, [this] {
        if (!settingFieldText_) codeTextEdited();
    });
    // Return does not go through the button, so it has to test for itself that Load is allowed.
    connect(magicCodeTextField_, &QLineEdit::returnPressed, this, [this] {
        if (loadButton_->isEnabled()) loadSelected();
    });
}

void BookmarkPopover::fitCodeFieldToItsFont() {
    // Room for 48 characters and 12 pixels more: at 8 pixels a character that is 48 * 8 + 12 =
    // 396. Being a minimum, it lets the layout stretch the field further.
    magicCodeTextField_->setMinimumWidth(
        magicCodeTextField_->fontMetrics().horizontalAdvance(QString(48, QLatin1Char('m'))) + 12);
}

void BookmarkPopover::changeEvent(QEvent* event) {
    Popover::changeEvent(event);
    // The field is tested because a font change can arrive before buildUI() has made it.
    if (event->type() == QEvent::FontChange && magicCodeTextField_) fitCodeFieldToItsFont();
}

void BookmarkPopover::prepareBookmarksCollectionView() {
    auto* view = bookmarksCollectionView_;
    // The set-up is done at the first opening and not again; the delegate doubles as the mark that
    // it is done. It cannot sit in buildUI(), as the width depends on the workspace's limit.
    if (!cellDelegate_) {
        cellDelegate_ = new BookmarkDelegate(view);
        view->setItemDelegate(cellDelegate_);
        view->setViewMode(QListView::IconMode);
        view->setFlow(QListView::LeftToRight);
        view->setWrapping(true);
        view->setResizeMode(QListView::Adjust);
        view->setMovement(QListView::Static);
        view->setSelectionMode(QAbstractItemView::SingleSelection);
        view->setSpacing(4);
        view->setUniformItemSizes(true);
        // One row of cells, as many side by side as the list holds; the layout gives the width.
        QStyleOptionViewItem option;
        option.initFrom(view);
        const QSize cell = cellDelegate_->sizeHint(option, QModelIndex());
        // The limit is brought into 1 to 3: a limit of 1000 gives 3 cells, one of 2 gives 2, and 0
        // still gives 1.
        const int perRow =
            static_cast<int>(std::clamp<uint64_t>(workspace_->bookmarks().maxBMListSize(), 1, 3));
        // The spacing counts on both sides of a cell. With a cell 100 wide, spacing 4 and a frame
        // of 1, three cells need 3 * (100 + 8) + 2 = 326.
        view->setMinimumWidth(perRow * (cell.width() + 2 * view->spacing()) +
                              2 * view->frameWidth());
        view->setFixedHeight(cell.height() + 2 * view->spacing() + 2 * view->frameWidth());
        view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Deselecting comes here too, with no rows, and bookmarksSelected() turns that into an
        // emptied field.
        connect(view, &QListWidget::itemSelectionChanged, this, [this] {
            QList<int> rows;
            for (const QModelIndex& i :
                 bookmarksCollectionView_->selectionModel()->selectedIndexes())
                rows << i.row();
            std::sort(rows.begin(), rows.end());
            bookmarksSelected(rows);
        });
    }
    reloadBookmarksCollectionView();
}

int BookmarkPopover::bookmarkCount() const {
    return workspace_ ? static_cast<int>(workspace_->bookmarks().count()) : 0;
}

void BookmarkPopover::reloadBookmarksCollectionView() {
    // Clearing the list could otherwise report a selection change and, through
    // bookmarksSelected(), overwrite the field. The caller therefore has to reset the selected
    // index itself.
    QSignalBlocker block(bookmarksCollectionView_);
    bookmarksCollectionView_->clear();
    const int n = bookmarkCount();
    for (int i = 0; i < n; ++i) {
        const Bookmark* bm = workspace_->bookmarks().at(static_cast<uint64_t>(i));
        // Giving the view as parent appends the item, so a cell's row equals the bookmark's
        // position in the library. Selecting and removing rely on that.
        auto* cell = new QListWidgetItem(bookmarksCollectionView_);
        cell->setText(QString::fromStdString(bm->displayString()));
        cell->setToolTip(QString::fromStdString(bm->displayString()));
        const QImage thumbnail = ImageThumbnail::imageOf(bm->displayImage());
        if (!thumbnail.isNull()) cell->setData(Qt::DecorationRole, thumbnail);
    }
}

void BookmarkPopover::popoverIsOpening() {
    // Nothing carries over from an earlier opening: no bookmark is selected, and the field starts
    // with the current pattern's code.
    selectedIndex_ = -1;
    somethingWasSelected_ = false;
    magicCodeStringValue_ = QString::fromStdString(PatternCodes::encode(workspace_->settings()));
    prepareBookmarksCollectionView();
    setFieldText(magicCodeStringValue_);
    updateTextValidityState();

    const QString L = textL();
    loadButton_->setText(L);
    saveButton_->setText(textS());
    clearSelectedButton_->setText(LocalizedStrings::text("kClearSelectedBookmarkButtonTxt"));
    clearAllButton_->setText(LocalizedStrings::text("kClearAllBookmarkButtonTxt"));
    magicCodeTextField_->setPlaceholderText(
        LocalizedStrings::format("kMagicCodePlaceholder", {textM()}));
    magicCodePrompt0Text_->setText(LocalizedStrings::format("kMagicCodePromptText0", {textK()}));
    updateBookmarkCountText();
    magicCodePrompt2Text_->setText(LocalizedStrings::format(
        "kMagicCodePromptText2", {QString::number(expectedCodeLength()), textM(), L}));
    const QString title = LocalizedStrings::text("kBookmarkPopover_A11y");
    setWindowTitle(title);
    setAccessibleName(title);
    setAccessibleDescription(magicCodePrompt0Text_->text());
    magicCodeTextField_->setAccessibleName(LocalizedStrings::text("kBookmarkPopover_Code_A11y"));
    magicCodeTextField_->setAccessibleDescription(magicCodePrompt2Text_->text());
    bookmarksCollectionView_->setAccessibleName(
        LocalizedStrings::text("kBookmarkPopover_List_A11y"));
    // This comes after updateTextValidityState(), which may have enabled Load for the current
    // code; with nothing selected it is switched off again. It comes on with a pick or a valid
    // edit.
    updateButtonStates();
    magicCodeTextField_->setFocus();
}

void BookmarkPopover::updateBookmarkCountText() {
    const int64_t n = bookmarkCount();
    const QString L = textL();
    if (n > 0) {
        magicCodePrompt1Text_->setText(
            LocalizedStrings::format("kMagicCodePromptText1Full",
                                     {textK(), L, QString::number(n),
                                      QString::number(workspace_->bookmarks().maxBMListSize())}));
    } else {
        magicCodePrompt1Text_->setText(
            LocalizedStrings::format("kMagicCodePromptText1Empty", {textK(), L}));
    }
    bookmarksCollectionView_->setAccessibleDescription(magicCodePrompt1Text_->text());
}

int32_t BookmarkPopover::expectedCodeLength() const {
    return PatternCodes::codeLength(workspace_->settings());
}

// Besides answering, this sets the message, the Load button and the indicator, so a call to it
// changes the prompt. The first test that fails gives the message, from the most general to the
// most particular.
bool BookmarkPopover::isValidText(const QString& text) {
    QString message;
    bool valid = false;
    const int32_t expected = expectedCodeLength();
    // Empty text skips this test and is judged by its length: with 20 characters expected, its
    // size of 0 gives the message that names 20, which helps more than being told it is no code.
    if (!text.isEmpty() && !LetterCodeInteger::isValidCode(text.toStdString())) {
        message = LocalizedStrings::format(errorKey(kMagicCodeErrNotACode).toUtf8().constData(),
                                           {textM()});
    } else if (text.size() != expected) {
        message = LocalizedStrings::format(errorKey(kMagicCodeErrWrongLength).toUtf8().constData(),
                                           {textM(), QString::number(expected)});
    } else if (!PatternCodes::isValidCode(text.toStdString(), workspace_->settings())) {
        // Loading it would change nothing; a green tick and a closing prompt would say otherwise.
        const QString ours = QString::fromStdString(PatternCodes::encode(workspace_->settings()));
        message = LocalizedStrings::format(errorKey(kMagicCodeErrOtherVersion).toUtf8().constData(),
                                           {textM(), ours.left(2)});
    } else {
        valid = true;
    }
    magicCodeErrorText_->setText(message);
    magicCodeErrorText_->setVisible(!valid);
    loadButton_->setEnabled(valid);
    setImageViewStatusIndicator(valid);
    return valid;
}

bool BookmarkPopover::updateTextValidityState() { return isValidText(magicCodeTextField_->text()); }

void BookmarkPopover::setImageViewStatusIndicator(bool toOK) {
    indicatorImageName_ = toOK ? QStringLiteral("OmACK") : QStringLiteral("OmNAK");
    const QIcon icon(QStringLiteral(":/icons/bookmarks/%1.svg").arg(indicatorImageName_));
    magicCodeErrorIndicator_->setPixmap(icon.pixmap(QSize(kIndicatorSide, kIndicatorSide)));
    magicCodeErrorIndicator_->setToolTip(indicatorImageName_);
    magicCodeErrorIndicator_->setAccessibleName(LocalizedStrings::text(
        toOK ? "kBookmarkPopover_CodeValid_A11y" : "kBookmarkPopover_CodeInvalid_A11y"));
}

void BookmarkPopover::codeTextEdited() {
    // Invalid text leaves the last stored code alone, so half-typed input does not replace it. The
    // stored copy is lower case; the field keeps what was typed.
    if (updateTextValidityState()) magicCodeStringValue_ = magicCodeTextField_->text().toLower();
}

bool BookmarkPopover::isMagicCodeOnBookmarkList(const QString& magicCode) const {
    return workspace_ &&
           workspace_->bookmarks().hasBookmarkItemWithMagicCode(magicCode.toStdString());
}

void BookmarkPopover::updateButtonStates() {
    // Save is off when the library already holds this code, so the prompt does not ask for a
    // duplicate.
    saveButton_->setEnabled(!isMagicCodeOnBookmarkList(magicCodeStringValue_));
    // isValidText() sets Load as well, so of the two the later call decides: here the selection
    // counts, there the text.
    loadButton_->setEnabled(somethingWasSelected_);
    clearSelectedButton_->setEnabled(somethingWasSelected_);
    clearAllButton_->setEnabled(bookmarkCount() > 0);
}

QString BookmarkPopover::magicCodeForBookmarkItemAtIndex(int64_t index) const {
    // An index of -1 has to be caught before the cast, which would make it a huge position. No
    // bookmark gives an empty code.
    if (!workspace_ || index < 0) return {};
    const Bookmark* bm = workspace_->bookmarks().at(static_cast<uint64_t>(index));
    return bm ? QString::fromStdString(bm->magicCodeString()) : QString();
}

void BookmarkPopover::setSelectedIndexTo(int64_t index) {
    selectedIndex_ = index;
    somethingWasSelected_ = index >= 0;
}

void BookmarkPopover::setFieldText(const QString& text) {
    // setText() emits textChanged before it returns, so the flag needs to be up just for this
    // call.
    settingFieldText_ = true;
    magicCodeTextField_->setText(text);
    settingFieldText_ = false;
}

void BookmarkPopover::bookmarksSelected(const QList<int>& rows) {
    // With no rows the index is -1, the code comes back empty and the field is emptied; with row 2
    // the third bookmark's code is shown.
    setSelectedIndexTo(rows.isEmpty() ? -1 : rows.first());
    magicCodeStringValue_ = magicCodeForBookmarkItemAtIndex(selectedIndex_);
    setFieldText(magicCodeStringValue_);
    updateTextValidityState();
    updateButtonStates();
}

void BookmarkPopover::loadSelected() {
    loadBookmarkItem();
    closePopover();
}

void BookmarkPopover::loadBookmarkItem() {
    // The field is read again, so a typed code and a picked one take the same way. There is no
    // check here: the button's state and the test on Return stand before it.
    magicCodeStringValue_ = magicCodeTextField_->text();
    workspace_->applyCode(magicCodeStringValue_, LocalizedStrings::text("kStepLoadBookmark"));
    emit codeLoaded();
}

void BookmarkPopover::requestSaveBookmark() {
    saveBookmark();
    closePopover();
}

// The popover stores nothing itself and leaves the saving to whoever is connected.
void BookmarkPopover::saveBookmark() { emit saveBookmarkRequested(); }

void BookmarkPopover::clearSelected() {
    clearSelectedBookmarkList();
    // The field has just been emptied, so this shows the length message and keeps Load off.
    updateTextValidityState();
}

void BookmarkPopover::clearSelectedBookmarkList() {
    if (!somethingWasSelected_) return;
    workspace_->removeBookmark(static_cast<uint64_t>(selectedIndex_));
    // Forget the position: a second press must not take the bookmark that moved up into it.
    setSelectedIndexTo(-1);
    reloadBookmarksCollectionView();
    // The prompt stays open, so its count must follow the list.
    updateBookmarkCountText();
    magicCodeStringValue_.clear();
    setFieldText(QString());
    updateButtonStates();
}

void BookmarkPopover::clearAll() {
    clearAllBookmarkList();
    closePopover();
}

void BookmarkPopover::clearAllBookmarkList() {
    // The list is rebuilt from what the library holds once the signal returns: if a receiver
    // removed nothing, the bookmarks are shown again.
    emit clearAllRequested();
    setSelectedIndexTo(-1);
    reloadBookmarksCollectionView();
    magicCodeStringValue_.clear();
    setFieldText(QString());
    updateTextValidityState();
}

void BookmarkPopover::cancel() {
    // The library and the pattern stay as they are; the stored code is filled in again at the next
    // opening.
    magicCodeStringValue_.clear();
    closePopover();
}

}  // namespace mirevo
