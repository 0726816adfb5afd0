/*
 * Puts a search field, a contents list and a text page in one window and keeps them in step.
 * showWindow loads the page when needed, and loading stores the block number of its heading in
 * each contents row; these numbers lead from a row to its place in the text and back. Choosing a
 * row scrolls the text and scrolling marks a row, with the list's signals blocked so that marking
 * does not scroll in turn. The browser's text cursor is the position that searches start from and
 * that section jumps move.
 */
#include "app/companions/guidewindow.h"

#include <algorithm>

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QSplitter>
#include <QTextBlock>
#include <QUrl>
#include <QVBoxLayout>

#include "app/companions/guidebrowser.h"
#include "app/views/accessiblewidget.h"

namespace mirevo {

namespace {
// Fits a 1280 x 720 screen with room for a title bar; smaller screens get less (see
// CompanionCommands).
constexpr int kPreferredWidth = 980;
constexpr int kPreferredHeight = 860;
constexpr int kContentsWidth = 230;
// Item data slot for a heading's block number. The number fits only the document it was taken
// from, so the list is refilled after a page is loaded.
constexpr int kBlockRole = Qt::UserRole;

// A resource path such as ":/guide/index.html" becomes "qrc:/guide/index.html", the form a URL
// needs. A file path is made absolute first, so links inside the page resolve against its real
// directory.
QUrl urlOf(const QString& path) {
    if (path.startsWith(QLatin1String(":/"))) return QUrl(QStringLiteral("qrc") + path);
    return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
}
}  // namespace

// The window has no parent, so the caller is responsible for deleting it.
GuideWindow* GuideWindow::makeWindow() { return new GuideWindow; }

GuideWindow::GuideWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    // A window of its own to a screen reader, not the unnamed "filler" a plain widget reads as.
    AccessibleWidget::registerRole(staticMetaObject, QAccessible::Window, false);
    setObjectName(QStringLiteral("guideWindow"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);

    auto* searchRow = new QHBoxLayout;
    searchField_ = new QLineEdit(this);
    searchField_->setObjectName(QStringLiteral("guideSearchField"));
    searchField_->setPlaceholderText(qtTrId("kUserGuideSearchPlaceholder"));
    searchField_->setAccessibleName(qtTrId("kUserGuideSearchName"));
    searchField_->setClearButtonEnabled(true);
    searchStatus_ = new QLabel(this);
    searchStatus_->setObjectName(QStringLiteral("guideSearchStatus"));
    searchRow->addWidget(searchField_, 1);
    searchRow->addWidget(searchStatus_);
    layout->addLayout(searchRow);

    splitter_ = new QSplitter(Qt::Horizontal, this);
    splitter_->setChildrenCollapsible(false);
    contents_ = new QListWidget(splitter_);
    contents_->setObjectName(QStringLiteral("guideContents"));
    contents_->setAccessibleName(qtTrId("kUserGuideContentsName"));
    contents_->setMinimumWidth(140);
    contents_->setWordWrap(true);
    contents_->setResizeMode(QListView::Adjust);
    contents_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    browser_ = new GuideBrowser(splitter_);
    browser_->setObjectName(QStringLiteral("guideText"));
    browser_->setAccessibleName(qtTrId("kUserGuideTextName"));
    browser_->setOpenExternalLinks(true);
    browser_->setMinimumWidth(320);
    splitter_->addWidget(contents_);
    splitter_->addWidget(browser_);
    // Extra width from enlarging the window goes to the text; the contents column keeps its own.
    splitter_->setStretchFactor(1, 1);
    splitter_->setSizes({kContentsWidth, kPreferredWidth - kContentsWidth});
    errorLabel_ = new QLabel(qtTrId("kUserGuideMissingText"), this);
    errorLabel_->setAlignment(Qt::AlignCenter);
    errorLabel_->setWordWrap(true);
    errorLabel_->setMargin(24);
    errorLabel_->hide();
    // The splitter and the error label have the same stretch, and loading shows one and hides the
    // other, so the visible one fills the space.
    layout->addWidget(splitter_, 1);
    layout->addWidget(errorLabel_, 1);

    doneButton_ = new QPushButton(qtTrId("kUserGuideDoneButton"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(doneButton_);
    layout->addLayout(buttons);

    connect(doneButton_, &QPushButton::clicked, this, &GuideWindow::handleDoneButton);
    connect(contents_, &QListWidget::currentRowChanged, this, &GuideWindow::showSection);
    connect(browser_->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &GuideWindow::followScrolling);
    // The page is laid out a piece at a time after it loads; the marked section waits for it.
    connect(browser_->document()->documentLayout(),
            &QAbstractTextDocumentLayout::documentSizeChanged, this, &GuideWindow::followScrolling);
    // Typing looks from where the last match began, so the match grows with the word.
    connect(searchField_, &QLineEdit::textEdited, this, [this] {
        QTextCursor from = browser_->textCursor();
        // Setting the position also drops the selection, which a forward search would otherwise
        // skip. With "gu" selected at 10 to 12, typing "i" searches from 10 again and can find
        // "gui" in the same place.
        from.setPosition(from.selectionStart());
        browser_->setTextCursor(from);
        findNext();
    });
    connect(searchField_, &QLineEdit::returnPressed, this, [this] { findNext(); });
    auto* findShortcut = new QShortcut(QKeySequence::Find, this);
    connect(findShortcut, &QShortcut::activated, this, [this] {
        searchField_->setFocus(Qt::ShortcutFocusReason);
        searchField_->selectAll();
    });
    auto* next = new QShortcut(QKeySequence::FindNext, this);
    connect(next, &QShortcut::activated, this, [this] { findNext(); });
    auto* previous = new QShortcut(QKeySequence::FindPrevious, this);
    connect(previous, &QShortcut::activated, this,
            [this] { findNext(QTextDocument::FindBackward); });
    // Bound to the search field alone, so Shift+Return keeps its usual meaning in the rest of the
    // window.
    auto* back = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_Return), searchField_);
    back->setContext(Qt::WidgetShortcut);
    connect(back, &QShortcut::activated, this, [this] { findNext(QTextDocument::FindBackward); });

    resize(kPreferredWidth, kPreferredHeight);
}

// The path is recorded before it is tried, and also when it fails, so showWindow does not try it
// again until the path changes.
void GuideWindow::loadContents() {
    loaded = true;
    loadedURL = userGuideURL;
    if (!userGuideWindowTitle.isEmpty()) setWindowTitle(userGuideWindowTitle);
    QFile page(userGuideURL);
    // An empty file counts as missing, so the reader gets the error label and not a blank page.
    const bool opened = !userGuideURL.isEmpty() && page.open(QIODevice::ReadOnly) &&
                        page.size() > 0;
    page.close();
    if (opened) {
        browser_->clearHistory();
        browser_->setSource(urlOf(userGuideURL), QTextDocument::HtmlResource);
        // The list is built from the document's blocks, so the source has to be set first. Filling
        // leaves the list's signals blocked until it is done; followScrolling then marks the row
        // that fits the top of the page.
        fillContents();
        browser_->verticalScrollBar()->setValue(0);
        followScrolling();
        errorLabel_->hide();
        splitter_->show();
        searchField_->setEnabled(true);
    } else {
        browser_->clear();
        contents_->clear();
        splitter_->hide();
        errorLabel_->show();
        searchField_->setEnabled(false);
    }
    searchStatus_->clear();
}

// The sections are the page's second-level headings, as in the PDF guide's outline.
void GuideWindow::fillContents() {
    // Clearing and filling the list can change its current row, which would call showSection and
    // move the text.
    const QSignalBlocker blocker(contents_);
    contents_->clear();
    for (QTextBlock block = browser_->document()->begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() != 2) continue;
        // Passing the list as the parent appends the item and gives the list ownership, so
        // clearing the list deletes it.
        auto* item = new QListWidgetItem(block.text().simplified(), contents_);
        item->setData(kBlockRole, block.blockNumber());
    }
}

void GuideWindow::fitContentsWidth() {
    // As wide as the longest section's name, as far as the text keeps most of the width; a
    // longer name wraps.
    int longest = 0;
    for (int row = 0; row < contents_->count(); ++row)
        longest = std::max(longest, contents_->fontMetrics().horizontalAdvance(
                                        contents_->item(row)->text()));
    const int wanted = longest + 2 * contents_->frameWidth() + 4 * contents_->spacing() + 16;
    const int total = splitter_->width();
    // With a 980 wide splitter the limit is 392: a wanted width of 218 is kept, and 518 is cut to
    // 392. At 300 wide, two fifths is only 120, so the upper bound is raised to the minimum width,
    // as std::clamp needs bounds in the right order.
    const int side =
        std::clamp(wanted, contents_->minimumWidth(), std::max(total * 2 / 5, contents_->minimumWidth()));
    splitter_->setSizes({side, std::max(total - side, 1)});
}

// Row -1, which the list reports when nothing is current, has no item and ends here.
void GuideWindow::showSection(int row) {
    QListWidgetItem* item = contents_->item(row);
    if (item == nullptr) return;
    const QTextBlock block =
        browser_->document()->findBlockByNumber(item->data(kBlockRole).toInt());
    if (!block.isValid()) return;
    QTextCursor at(block);
    // Moving the cursor makes the next search start from this section. It may scroll just enough
    // to show the cursor, so the scroll bar is set after it to bring the heading to the top.
    browser_->setTextCursor(at);
    const QRectF box = browser_->document()->documentLayout()->blockBoundingRect(block);
    browser_->verticalScrollBar()->setValue(static_cast<int>(box.top()));
}

// The contents list marks the section being read.
void GuideWindow::followScrolling() {
    const int top = browser_->verticalScrollBar()->value();
    // Text above the first heading counts as part of the first section; -1 clears the mark when
    // there are no sections.
    int current = contents_->count() > 0 ? 0 : -1;
    for (int row = 0; row < contents_->count(); ++row) {
        const QTextBlock block =
            browser_->document()->findBlockByNumber(contents_->item(row)->data(kBlockRole).toInt());
        const QRectF box = browser_->document()->documentLayout()->blockBoundingRect(block);
        // Rows are in document order, so the first heading too far down ends the search. With
        // headings at 0, 500 and 900 and the view at 497, row 1 is marked, since 500 is within 497
        // + 4. The tolerance also covers the fraction showSection drops when it scrolls to a whole
        // number.
        if (box.isNull() || box.top() > top + 4) break;  // not laid out yet, or further down
        current = row;
    }
    // Without the blocker, marking a row would call showSection and pull the text back to the
    // section's heading while the reader scrolls.
    const QSignalBlocker blocker(contents_);
    contents_->setCurrentRow(current);
}

// Searches from the cursor, then once more from the far end if nothing was found. A match becomes
// the cursor's selection, so the next call goes on past it, and a sole match is found again by the
// second search. When both fail, the cursor stays where it was. Case is ignored unless the flags
// ask for it.
bool GuideWindow::findNext(QTextDocument::FindFlags flags) {
    const QString text = searchField_->text();
    if (text.isEmpty()) {
        searchStatus_->clear();
        return false;
    }
    QTextDocument* document = browser_->document();
    QTextCursor found = document->find(text, browser_->textCursor(), flags);
    if (found.isNull()) {
        // A new cursor stands at the start of the document, which suits a forward search; a
        // backward one has to start from the end.
        QTextCursor wrap(document);
        if (flags & QTextDocument::FindBackward) wrap.movePosition(QTextCursor::End);
        found = document->find(text, wrap, flags);
    }
    if (found.isNull()) {
        searchStatus_->setText(qtTrId("kUserGuideSearchNotFound"));
        return false;
    }
    searchStatus_->clear();
    browser_->setTextCursor(found);
    browser_->ensureCursorVisible();
    return true;
}

void GuideWindow::showWindow() {
    // Read before show(), which would make it true in every case.
    const bool wasVisible = isVisible();
    if (!loaded || loadedURL != userGuideURL)
        loadContents();
    else if (!userGuideWindowTitle.isEmpty())
        setWindowTitle(userGuideWindowTitle);
    // The contents width is fitted after this, because the layout gives the splitter its real
    // width when the window is shown.
    show();
    raise();
    activateWindow();
    // A window opened afresh gets its sections' width; one already open keeps the user's.
    if (!wasVisible && !splitter_->isHidden()) fitContentsWidth();
}

bool GuideWindow::documentShown() const {
    // isHidden tells whether the splitter itself was hidden, as a failed load does, so the result
    // does not turn false just because the window is dismissed.
    return loaded && !splitter_->isHidden() && !browser_->document()->isEmpty();
}

void GuideWindow::handleDoneButton() { dismiss(); }

void GuideWindow::dismiss() { hide(); }

}  // namespace mirevo
