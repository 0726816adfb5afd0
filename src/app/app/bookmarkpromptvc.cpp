/*
 * Runs a popover in which the user types a settings code or picks a bookmark, then loads it, saves
 * a bookmark or removes bookmarks. The factory creates the widgets first and then attaches the
 * parent, model and list, so whatever depends on those is filled in by popoverIsOpening(). A
 * picked bookmark is copied into the text field, and loading reads the field, so typed and picked
 * codes take the same path. The field, magicCodeStringValue_ and the selected index are shared
 * state that handlers update together. Changes made to the field by code are hidden from the
 * typing handler, so callers refresh validity and buttons themselves.
 */
#include "app/bookmarkpromptvc.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/bookmarkpromptparentvc.h"
#include "app/bookmarkscollectionviewitem.h"
#include "app/omlocalizedstrings.h"
#include "codes/bookmarklist.h"
#include "codes/keldecimalinteger.h"
#include "codes/msettingsstringrep.h"
#include "prefs/appuserdefaults.h"
#include "model/mvmodelcontroller.h"
#include "output/omqimagethumbnail.h"

// The indicator images live in a static library; referencing them keeps them linked in.
static void initBookmarkResources() {
    // The static initializer makes the registration run once, however many prompts are created.
    // The function stands outside the namespaces because Q_INIT_RESOURCE cannot be used inside
    // one.
    static const bool once = [] {
        Q_INIT_RESOURCE(bookmarks);
        return true;
    }();
    (void)once;
}

namespace {
constexpr int kIndicatorSide = 20;
// Wide enough for the whole code in the field and two bookmark cells side by side.
constexpr int kListWidth = 480;

QString textK() { return OmLocalizedStrings::text("kstrCreatedItemName"); }
QString textM() { return OmLocalizedStrings::text("kMagicCodeDisplayName"); }
// popoverIsOpening() also inserts this caption into the prompt texts, so that they name the button
// exactly as it is shown.
QString textL() { return OmLocalizedStrings::format("kLoadBookmarkButtonTxt", {textK()}); }
QString textS() { return OmLocalizedStrings::format("kSaveBookmarkButtonTxt", {textK()}); }

// The key of error message n, as the localized format names it.
QString errorKey(int n) {
    return OmLocalizedStrings::format("kErrMagicCode_FMT", {QString::number(n)});
}
}  // namespace

BookmarkPromptVC::BookmarkPromptVC(QWidget* parentVC) : OmXPopoverVC(parentVC) {
    initBookmarkResources();
    buildUI();
}

BookmarkPromptVC::~BookmarkPromptVC() = default;

// Returns null if the caller does not also implement BookmarkPromptParentVC, or if the model or
// the list is missing; callers must check. The calling widget is handed on as the new prompt's
// parent.
BookmarkPromptVC* BookmarkPromptVC::makeBookmarkPromptVCWithCallingViewController(
    QWidget* callingViewController, MvModelController* modelController,
    BookmarkList* bookmarks) {
    auto* parent = dynamic_cast<BookmarkPromptParentVC*>(callingViewController);
    if (!parent || !modelController || !bookmarks) return nullptr;
    auto* vc = new BookmarkPromptVC(callingViewController);
    vc->parentController_ = parent;
    vc->modelController_ = modelController;
    vc->bookmarkList_ = bookmarks;
    // Comes after the three fields are set, since popoverIsOpening() dereferences the model
    // without a check.
    vc->prepareOmXPopoverVC();
    return vc;
}

// Creates and wires the widgets but leaves most texts empty: they depend on the model and the
// list, which the factory attaches only after the constructor has returned.
void BookmarkPromptVC::buildUI() {
    setObjectName(QStringLiteral("BookmarkPromptVC"));
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(8);

    auto makeLabel = [this](const char* name) {
        auto* label = new QLabel(this);
        label->setObjectName(QLatin1String(name));
        label->setWordWrap(true);
        label->setFixedWidth(kListWidth);
        return label;
    };
    magicCodePrompt0Text_ = makeLabel("magicCodePrompt0Text");
    layout->addWidget(magicCodePrompt0Text_);

    auto* fieldRow = new QHBoxLayout;
    magicCodeTextField_ = new QLineEdit(this);
    magicCodeTextField_->setObjectName(QStringLiteral("magicCodeTextField"));
    QFont mono(QStringLiteral("monospace"));
    mono.setStyleHint(QFont::Monospace);
    magicCodeTextField_->setFont(mono);
    // Room for 48 characters of the fixed-width font plus 12 pixels.
    magicCodeTextField_->setMinimumWidth(
        QFontMetrics(mono).horizontalAdvance(QString(48, QLatin1Char('m'))) + 12);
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
    // The popover keeps its size while open, so the message's room is kept when it is hidden.
    QSizePolicy keep = magicCodeErrorText_->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    magicCodeErrorText_->setSizePolicy(keep);
    magicCodeErrorText_->setMinimumHeight(2 * magicCodeErrorText_->fontMetrics().lineSpacing());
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
        // In a dialog, an auto-default button takes over the Enter key when it gets the focus.
        // With this off, the Load button, made default below, keeps it.
        button->setAutoDefault(false);
        return button;
    };
    clearAll_Button_ = makeButton("clearAll_Button");
    clearSelected_Button_ = makeButton("clearSelected_Button");
    cancel_Button_ = makeButton("cancel_Button");
    saveToBM_Button_ = makeButton("saveToBM_Button");
    loadFromBM_Button_ = makeButton("loadFromBM_Button");
    loadFromBM_Button_->setDefault(true);
    cancel_Button_->setText(tr("Cancel"));

    auto* removeRow = new QHBoxLayout;
    removeRow->addWidget(clearSelected_Button_);
    removeRow->addWidget(clearAll_Button_);
    removeRow->addStretch(1);
    layout->addLayout(removeRow);
    auto* commandRow = new QHBoxLayout;
    commandRow->addWidget(cancel_Button_);
    commandRow->addStretch(1);
    commandRow->addWidget(saveToBM_Button_);
    commandRow->addWidget(loadFromBM_Button_);
    layout->addLayout(commandRow);

    connect(loadFromBM_Button_, &QPushButton::clicked, this, [this] { okButtonHit(); });
    connect(saveToBM_Button_, &QPushButton::clicked, this, [this] { saveToBookmarkButtonHit(); });
    connect(clearSelected_Button_, &QPushButton::clicked, this,
            [this] { clearSelectedButtonHit(); });
    connect(clearAll_Button_, &QPushButton::clicked, this, [this] { clearAllButtonHit(); });
    connect(cancel_Button_, &QPushButton::clicked, this, [this] { cancelButtonHit(); });
    // textChanged also fires when code sets the text. The flag raised by setFieldText() keeps such
    // changes from being handled as typing.
    connect(magicCodeTextField_, &QLineEdit::textChanged, this, [this] {
        if (!settingFieldText_) controlTextDidChange();
    });
    // Return in the field acts as the Load button and follows its state, so it does nothing while
    // that button is disabled.
    connect(magicCodeTextField_, &QLineEdit::returnPressed, this, [this] {
        if (loadFromBM_Button_->isEnabled()) okButtonHit();
    });
}

// Called at each opening, but the view is configured only the first time, with cellDelegate_ as
// the marker. Connecting the selection signal again would run its handler several times for one
// click.
void BookmarkPromptVC::prepareBookmarksCollectionView() {
    auto* view = bookmarksCollectionView_;
    if (!cellDelegate_) {
        // A view does not take ownership of its delegate, so the delegate is made a child of the
        // view and is deleted with it.
        cellDelegate_ = new BookmarksCollectionViewItem(view);
        view->setItemDelegate(cellDelegate_);
        view->setViewMode(QListView::IconMode);
        view->setFlow(QListView::LeftToRight);
        view->setWrapping(true);
        view->setResizeMode(QListView::Adjust);
        // Cells cannot be dragged out of order. A cell's row is used as the index into the
        // bookmark list, so the two orders have to agree.
        view->setMovement(QListView::Static);
        view->setSelectionMode(QAbstractItemView::SingleSelection);
        view->setSpacing(4);
        view->setUniformItemSizes(true);
        const QSize cell = cellDelegate_->sizeHint(QStyleOptionViewItem(), QModelIndex());
        // Fixes the height to one row of cells, using the delegate's size for an invalid index, so
        // that size must not depend on a bookmark. A cell 100 high with spacing 4 and a frame of 1
        // gives 100 + 8 + 2 = 110.
        view->setFixedSize(kListWidth, cell.height() + 2 * view->spacing() + 2 * view->frameWidth());
        view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Also fires when the selection is removed; the row list is then empty and the handler
        // clears the field.
        connect(view, &QListWidget::itemSelectionChanged, this, [this] {
            QList<int> rows;
            for (const QModelIndex& i : bookmarksCollectionView_->selectionModel()->selectedIndexes())
                rows << i.row();
            std::sort(rows.begin(), rows.end());
            collectionViewDidSelectItems(rows);
        });
    }
    reloadBookmarksCollectionView();
}

int BookmarkPromptVC::numberOfItemsInSection() const {
    return bookmarkList_ ? static_cast<int>(bookmarkList_->count()) : 0;
}

// Rebuilds the cells in list order. Blocking the view's signals keeps clear() from reporting a
// lost selection, which would empty the text field in mid-rebuild. Callers therefore have to set
// the selected index themselves.
void BookmarkPromptVC::reloadBookmarksCollectionView() {
    QSignalBlocker block(bookmarksCollectionView_);
    bookmarksCollectionView_->clear();
    const int n = numberOfItemsInSection();
    for (int i = 0; i < n; ++i) {
        const BookmarkItem* bm = bookmarkList_->bookmarkItemAtIndex(static_cast<uint64_t>(i));
        // Passing the view to the constructor appends the cell and gives the view ownership of it,
        // so cell i lands in row i.
        auto* cell = new QListWidgetItem(bookmarksCollectionView_);
        cell->setText(QString::fromStdString(bm->displayString()));
        cell->setToolTip(QString::fromStdString(bm->displayString()));
        const QImage thumbnail = OmQImageThumbnail::imageOf(bm->displayImage());
        if (!thumbnail.isNull()) cell->setData(Qt::DecorationRole, thumbnail);
    }
}

// Brings the prompt to its starting state: no selection, and the code of the model's current
// settings in the field. Texts are set anew at each opening because the count and the code length
// can have changed since the last one.
void BookmarkPromptVC::popoverIsOpening() {
    selectedIndex_ = -1;
    somethingWasSelected_ = false;
    magicCodeStringValue_ =
        QString::fromStdString(MSettingsStringRep::encodedStringFromSettings(modelController_->settings()));
    prepareBookmarksCollectionView();
    setFieldText(magicCodeStringValue_);
    updateTextValidityState();

    const QString L = textL();
    loadFromBM_Button_->setText(L);
    saveToBM_Button_->setText(textS());
    clearSelected_Button_->setText(OmLocalizedStrings::text("kClearSelectedBookmarkButtonTxt"));
    clearAll_Button_->setText(OmLocalizedStrings::text("kClearAllBookmarkButtonTxt"));
    magicCodeTextField_->setPlaceholderText(
        OmLocalizedStrings::format("kMagicCodePlaceholder", {textM()}));
    magicCodePrompt0Text_->setText(OmLocalizedStrings::format("kMagicCodePromptText0", {textK()}));
    updateBookmarkCountText();
    magicCodePrompt2Text_->setText(OmLocalizedStrings::format(
        "kMagicCodePromptText2", {QString::number(expectedCodeLength()), textM(), L}));
    // Has to follow updateTextValidityState(), which may just have enabled Load for the current
    // code. As nothing is selected, this disables it again until the user picks a bookmark or
    // edits the text into a valid code.
    updateButtonStates();
    magicCodeTextField_->setFocus();
}

// An empty list gets its own wording without numbers; otherwise the text shows how many bookmarks
// there are and how many fit.
void BookmarkPromptVC::updateBookmarkCountText() {
    const int64_t n = numberOfItemsInSection();
    const QString L = textL();
    if (n > 0) {
        magicCodePrompt1Text_->setText(OmLocalizedStrings::format(
            "kMagicCodePromptText1Full",
            {textK(), L, QString::number(n), QString::number(bookmarkList_->maxBMListSize())}));
    } else {
        magicCodePrompt1Text_->setText(
            OmLocalizedStrings::format("kMagicCodePromptText1Empty", {textK(), L}));
    }
}

// The length depends on the model's present settings, so it is asked for each time instead of
// being kept.
int32_t BookmarkPromptVC::expectedCodeLength() const {
    return MSettingsStringRep::totalStringLengthForSettings(modelController_->settings());
}

// Tests characters, then length, then whether the code fits the current settings, and shows the
// message of the first test that fails. If 20 characters are expected, a well-formed text of 19
// gets the length message with the number 20. Besides returning the result, it updates the
// message, the indicator and the Load button.
bool BookmarkPromptVC::isValidText(const QString& text) {
    QString message;
    bool valid = false;
    const int32_t expected = expectedCodeLength();
    // Empty text skips this test, so a cleared field is reported as having the wrong length, not
    // as containing bad characters.
    if (!text.isEmpty() && !KelDecimalInteger::isValidKelDecimalString(text.toStdString())) {
        message = OmLocalizedStrings::format(errorKey(kMagicCodeErrNotACode).toUtf8().constData(),
                                             {textM()});
    } else if (text.size() != expected) {
        message = OmLocalizedStrings::format(errorKey(kMagicCodeErrWrongLength).toUtf8().constData(),
                                             {textM(), QString::number(expected)});
    } else if (!MSettingsStringRep::validEncodedString(text.toStdString(),
                                                       modelController_->settings())) {
        // Loading it would change nothing; a green tick and a closing prompt would say otherwise.
        const QString ours = QString::fromStdString(
            MSettingsStringRep::encodedStringFromSettings(modelController_->settings()));
        // The message quotes the first two characters of the code that the current settings
        // produce.
        message = OmLocalizedStrings::format(errorKey(kMagicCodeErrOtherVersion).toUtf8().constData(),
                                             {textM(), ours.left(2)});
    } else {
        valid = true;
    }
    magicCodeErrorText_->setText(message);
    magicCodeErrorText_->setVisible(!valid);
    // Sets Load by the text alone, whereas updateButtonStates() sets it by the selection. Where
    // both run, the later call decides.
    loadFromBM_Button_->setEnabled(valid);
    setImageViewStatusIndicator(valid);
    return valid;
}

bool BookmarkPromptVC::updateTextValidityState() { return isValidText(magicCodeTextField_->text()); }

void BookmarkPromptVC::setImageViewStatusIndicator(bool toOK) {
    indicatorImageName_ = toOK ? QStringLiteral("OmACK") : QStringLiteral("OmNAK");
    // True gives :/icons/bookmarks/OmACK.svg. These images are found only after
    // initBookmarkResources() has run, which the constructor does before building the widgets.
    const QIcon icon(QStringLiteral(":/icons/bookmarks/%1.svg").arg(indicatorImageName_));
    magicCodeErrorIndicator_->setPixmap(icon.pixmap(QSize(kIndicatorSide, kIndicatorSide)));
    magicCodeErrorIndicator_->setToolTip(indicatorImageName_);
}

// Runs for typing only. While the text is invalid, magicCodeStringValue_ keeps the last accepted
// code; a valid one is stored in lower case.
void BookmarkPromptVC::controlTextDidChange() {
    if (updateTextValidityState()) magicCodeStringValue_ = magicCodeTextField_->text().toLower();
}

bool BookmarkPromptVC::isMagicCodeOnBookmarkList(const QString& magicCode) const {
    return bookmarkList_ && bookmarkList_->hasBookmarkItemWithMagicCode(magicCode.toStdString());
}

// Save is off when the code is already bookmarked, which prevents duplicates. Load and Clear
// Selected need a selected cell, and Clear All needs a list that is not empty.
void BookmarkPromptVC::updateButtonStates() {
    saveToBM_Button_->setEnabled(!isMagicCodeOnBookmarkList(magicCodeStringValue_));
    loadFromBM_Button_->setEnabled(somethingWasSelected_);
    clearSelected_Button_->setEnabled(somethingWasSelected_);
    clearAll_Button_->setEnabled(numberOfItemsInSection() > 0);
}

QString BookmarkPromptVC::magicCodeForBookmarkItemAtIndex(int64_t index) const {
    // The index is checked before the cast, since -1 would become 18446744073709551615 as an
    // unsigned position. No selection, no list and no item at the index all give an empty string.
    if (!bookmarkList_ || index < 0) return {};
    const BookmarkItem* bm = bookmarkList_->bookmarkItemAtIndex(static_cast<uint64_t>(index));
    return bm ? QString::fromStdString(bm->magicCodeString()) : QString();
}

// Keeps the index and the flag in step; -1 stands for no selection.
void BookmarkPromptVC::setSelectedIndexTo(int64_t index) {
    selectedIndex_ = index;
    somethingWasSelected_ = index >= 0;
}

// Raises the flag only around setText(), whose change signal is delivered before the call returns.
// The caller has to refresh the validity display, as the typing handler is skipped.
void BookmarkPromptVC::setFieldText(const QString& text) {
    settingFieldText_ = true;
    magicCodeTextField_->setText(text);
    settingFieldText_ = false;
}

// Row 2 selects bookmark 2 and puts its code into the field; an empty list gives index -1 and
// empties the field. The button update comes last, so Load ends up following the selection.
void BookmarkPromptVC::collectionViewDidSelectItems(const QList<int>& rows) {
    setSelectedIndexTo(rows.isEmpty() ? -1 : rows.first());
    magicCodeStringValue_ = magicCodeForBookmarkItemAtIndex(selectedIndex_);
    setFieldText(magicCodeStringValue_);
    updateTextValidityState();
    updateButtonStates();
}

// Loads first and closes afterwards, so the completion callback runs while the popover is still
// open.
void BookmarkPromptVC::okButtonHit() {
    loadBookmarkItem();
    closePopover();
}

// Takes the code from the field, not from the stored value, so the text the user sees is what gets
// loaded. The settings are updated in place before the callback runs, which lets it read the new
// ones.
void BookmarkPromptVC::loadBookmarkItem() {
    magicCodeStringValue_ = magicCodeTextField_->text();
    MSettingsStringRep::updateSettings(modelController_->settings(),
                                       magicCodeStringValue_.toStdString());
    if (okCompletionBlock_) okCompletionBlock_();
}

void BookmarkPromptVC::saveToBookmarkButtonHit() {
    saveBookmarkItemToList();
    closePopover();
}

// The parent does the saving and is not given the field's text, so typing a code does not by
// itself choose what gets bookmarked.
void BookmarkPromptVC::saveBookmarkItemToList() {
    if (parentController_) parentController_->saveBookmarkItemToList();
}

void BookmarkPromptVC::clearSelectedButtonHit() {
    clearSelectedBookmarkList();
    // The field was emptied without the typing handler being run, so the message, the indicator
    // and the Load button are brought up to date here.
    updateTextValidityState();
}

void BookmarkPromptVC::clearSelectedBookmarkList() {
    // With nothing selected the index is -1, which must not reach the unsigned cast below.
    if (!somethingWasSelected_) return;
    bookmarkList_->removeBookmarkItemAtIndex(static_cast<uint64_t>(selectedIndex_));
    // Removing one bookmark is stored here directly, unlike clearing the whole list, which goes
    // through the parent.
    AppUserDefaults::saveBookmarkListViaUserDefaults(*bookmarkList_);
    // Forget the position: a second press must not take the bookmark that moved up into it.
    setSelectedIndexTo(-1);
    reloadBookmarksCollectionView();
    // The prompt stays open, so its count must follow the list.
    updateBookmarkCountText();
    magicCodeStringValue_.clear();
    setFieldText(QString());
    updateButtonStates();
}

void BookmarkPromptVC::clearAllButtonHit() {
    clearAllBookmarkList();
    closePopover();
}

// The parent is asked first, then the list held here is emptied too, so it ends up empty even
// without a parent. This method writes nothing to the defaults itself. Selection, cells and field
// are reset afterwards so that none refers to a removed bookmark.
void BookmarkPromptVC::clearAllBookmarkList() {
    if (parentController_) parentController_->clearBookmarkList();
    bookmarkList_->clear();
    setSelectedIndexTo(-1);
    reloadBookmarksCollectionView();
    magicCodeStringValue_.clear();
    setFieldText(QString());
    updateTextValidityState();
}

// Leaves the settings alone and does not run the completion callback. Bookmarks removed with Clear
// Selected stay removed, because that was stored at once.
void BookmarkPromptVC::cancelButtonHit() {
    magicCodeStringValue_.clear();
    closePopover();
}
