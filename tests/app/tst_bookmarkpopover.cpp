// The bookmark prompt on its own, opened over a stand-in for the main window: code validation,
// selection, the five commands, and the list stored at each change.
#include <algorithm>
#include <memory>

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "app/bookmarks/bookmarkdelegate.h"
#include "app/bookmarks/bookmarkpopover.h"
#include "app/common/localizedstrings.h"
#include "app/common/patternworkspace.h"
#include "core/codes/bookmarklist.h"
#include "core/codes/patterncodes.h"
#include "core/document/patterndocument.h"
#include "core/prefs/preferences.h"
#include "core/prefs/preferencestore.h"
#include "platform/output/imagethumbnail.h"
#include "platform/output/imagethumbnailcodec.h"
#include "platform/store/bookmarklibraryfile.h"
#include "platform/store/inipreferencebackend.h"

using namespace mirevo;

namespace {
// The main window's side of the prompt: it holds the workspace and answers its requests.
class FakeParent : public QWidget {
public:
    // Declared ahead of the workspace because members are built in declaration order and the
    // workspace is constructed from this object; swapping the two would hand it preferences that
    // do not exist yet.
    Preferences preferences;
    PatternWorkspace workspace{preferences};
    // Both counters let a test tell a request that reached the parent once from one that was lost
    // or sent twice, which the resulting list alone would not show.
    int saves = 0;
    int clears = 0;
    // Only the code follows the workspace's present settings; the caption is fixed and there is no
    // thumbnail. The saved entry therefore matches the code the prompt shows on its next opening.
    void saveBookmark() {
        ++saves;
        const std::string code = PatternCodes::encode(workspace.settings());
        workspace.addBookmark(Bookmark(code, 0, 1, 0, nullptr, std::string("current")));
    }
    void clearBookmarkList() {
        ++clears;
        workspace.clearBookmarks();
    }
};

// The magic code of the default settings with setting 0 set to `function`.
std::string codeWithFunction(uint8_t function) {
    // A new document each time, so equal arguments give equal codes and tests can compare the
    // result with what the prompt or the list holds.
    PatternDocument m;
    m.settings().setting(0)->setByteValue(function);
    return PatternCodes::encode(m.settings());
}

// The premultiplied format stores colour already scaled by alpha, so a half-transparent blue (0,
// 0, 255, 128) is held as blue 128 with alpha 128. An empty caption is replaced by one made from
// the number, such as "Function 5"; std::to_string promotes the byte to int and so prints digits,
// not a character.
Bookmark bookmark(uint8_t function, const QColor& colour, std::string caption = {}) {
    QImage thumb(128, 128, QImage::Format_RGBA8888_Premultiplied);
    thumb.fill(colour);
    if (caption.empty()) caption = "Function " + std::to_string(function);
    return Bookmark(codeWithFunction(function), 0, 1, 0, ImageThumbnail::make(thumb), caption);
}

// What a real bookmark's caption looks like: longer than a cell's two lines.
const char* const kLongCaption =
    "Swirled Cosine Zoom:0.52 Waff:Rotated 3 RipF:0.25 LnsB:0.75 Two Colours Kaleidoscope";

// The popover's visible pieces, stacked into bands of overlapping height, top to bottom.
QList<QRect> visiblePieces(QWidget* popover) {
    // Direct children only, so that all rectangles are in the popover's own coordinates and can be
    // compared with its contentsRect(). isVisible() is false for children of a hidden window, so
    // the list is empty unless the popover is showing.
    QList<QRect> pieces;
    for (QWidget* w : popover->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->isVisible()) pieces << w->geometry();
    return pieces;
}
// Merges rectangles whose vertical ranges overlap. Ranges 10..29, 15..34 and 41..60 give the bands
// (10, 34) and (41, 60). Both ends are inclusive, as QRect::bottom() is top + height - 1, so a
// piece starting at 35 would open a new band with no gap above it.
QList<QPair<int, int>> bands(QList<QRect> pieces) {
    // Each piece is compared with the last band alone, which works only when the pieces come in
    // order of their top edge.
    std::sort(pieces.begin(), pieces.end(),
              [](const QRect& a, const QRect& b) { return a.top() < b.top(); });
    QList<QPair<int, int>> out;
    for (const QRect& r : pieces) {
        // The larger bottom is kept because a tall piece may reach below a short one that starts
        // after it.
        if (!out.isEmpty() && r.top() <= out.back().second)
            out.back().second = std::max(out.back().second, r.bottom());
        else
            out << qMakePair(r.top(), r.bottom());
    }
    return out;
}
}  // namespace

// Each test function, and each row of a data-driven one, gets an emptied store and a new parent
// from init(), then opens the prompt itself through open(). The test object lives through the
// whole run, so whatever it keeps in members has to be reset between tests.
class TstBookmarkPrompt : public QObject {
    Q_OBJECT
    Preferences preferences_;
    QTemporaryDir configDir_;
    QString storePath_;
    std::unique_ptr<FakeParent> parent_;
    // A QPointer turns null when the popover is destroyed. Tests wait on that to see that a
    // command closed the prompt, and cleanup() uses it to skip one that is already gone.
    QPointer<BookmarkPopover> prompt_;
    int completions_ = 0;

    // Returns null when the popover cannot be made or its window does not appear in time, so
    // callers wrap it in QVERIFY. prompt_ is set last, after the window is exposed, and the
    // helpers type() and select() may be used only from then on.
    BookmarkPopover* open() {
        auto* vc = BookmarkPopover::makeBookmarkPopover(parent_.get(), &parent_->workspace);
        if (!vc) return nullptr;
        FakeParent* parent = parent_.get();
        // The parent is the context object of both connections, so they end with it and the
        // captured raw pointer is never used after its death.
        connect(vc, &BookmarkPopover::saveBookmarkRequested, parent,
                [parent] { parent->saveBookmark(); });
        connect(vc, &BookmarkPopover::clearAllRequested, parent,
                [parent] { parent->clearBookmarkList(); });
        vc->setPopoverID(Popover::kBookmarksId);
        connect(vc, &BookmarkPopover::codeLoaded, this, [this] { ++completions_; });
        Popover::showPopover(vc, parent_->rect(), parent_.get(), Qt::TopEdge);
        if (!QTest::qWaitForWindowExposed(vc)) return nullptr;
        prompt_ = vc;
        return vc;
    }
    // Replaces the field's text as typing or pasting does (keyClicks cannot send non-Latin-1).
    void type(const QString& text) {
        QLineEdit* field = prompt_->magicCodeTextField();
        // Selecting everything first makes the insertion or the Backspace act on the whole old
        // text instead of at the cursor.
        field->selectAll();
        if (text.isEmpty())
            QTest::keyClick(field, Qt::Key_Backspace);
        else
            field->insert(text);
    }
    // A negative row clears the selection. Other rows must exist in the list, because item()
    // returns null outside its range and the result is used unchecked.
    void select(int row) {
        QListWidget* view = prompt_->bookmarksCollectionView();
        if (row < 0)
            view->clearSelection();
        else
            view->item(row)->setSelected(true);
    }
    // Works in two lookups: the inner call puts the number into a pattern to get the message's
    // key, the outer one fetches the text under that key and fills in args. The temporary from
    // toUtf8() lives until the outer call has returned.
    static QString msg(int n, const QStringList& args) {
        return LocalizedStrings::format(
            LocalizedStrings::format("kErrMagicCode_FMT", {QString::number(n)}).toUtf8(), args);
    }
    QString currentCode() const {
        return QString::fromStdString(PatternCodes::encode(parent_->workspace.settings()));
    }

private slots:
    void initTestCase() {
        QVERIFY(configDir_.isValid());
        // Done once, before any test asks for a path, so that code following XDG_CONFIG_HOME
        // writes to the temporary directory and not to the user's own configuration.
        qputenv("XDG_CONFIG_HOME", configDir_.path().toUtf8());
        // Expected and shown texts come from the same lookup, so without translations many
        // comparisons could still succeed on bare keys. Requiring at least one installed
        // translation rules that out.
        QVERIFY(LocalizedStrings::installTranslations() > 0);
        Bookmark::setThumbnailCodec(std::make_shared<ImageThumbnailCodec>());
        storePath_ = configDir_.filePath("mirevo.ini");
    }

    // The order matters: old files go first, then the new store is installed over the empty path,
    // then the initial values are written to it, and only then is the parent built with its own
    // Preferences and workspace. A parent built earlier would start from the previous test's
    // state.
    void init() {
        QFile::remove(storePath_);
        QFile::remove(QString::fromStdString(BookmarkLibraryFile::defaultFilePath()));
        PreferenceStore::resetForTesting();
        PreferenceStore::setDefaultsStore(
            std::make_unique<IniPreferenceBackend>(storePath_.toStdString()));
        // A temporary object is enough because what it saves has to live in the store, not in the
        // object.
        Preferences().saveInitialValues();
        parent_ = std::make_unique<FakeParent>();
        parent_->resize(400, 300);
        parent_->show();
        QVERIFY(QTest::qWaitForWindowExposed(parent_.get()));
        completions_ = 0;
    }

    // Runs after a failed test too, when the prompt may still be open. It is closed while the
    // parent and the workspace it was given still exist.
    void cleanup() {
        if (prompt_) prompt_->close();
        parent_.reset();
    }

    void makingNeedsAParentAndAWorkspace() {
        // Each argument is null in turn while the other is valid, so one check cannot stand in for
        // the other.
        QVERIFY(!BookmarkPopover::makeBookmarkPopover(nullptr, &parent_->workspace));
        QVERIFY(!BookmarkPopover::makeBookmarkPopover(parent_.get(), nullptr));
    }

    void openingShowsTheCurrentCodeAndTheListState() {
        QVERIFY(open());
        const QString K = LocalizedStrings::text("kstrCreatedItemName");
        const QString L = LocalizedStrings::format("kLoadBookmarkButtonTxt", {K});
        // The field's text and magicCodeStringValue() are separate: the second holds the last
        // accepted code. They agree on opening and part as soon as something invalid is typed.
        QCOMPARE(prompt_->magicCodeTextField()->text(), currentCode());
        QCOMPARE(prompt_->magicCodeStringValue(), currentCode());
        QCOMPARE(prompt_->magicCodeErrorIndicatorImageName(), QStringLiteral("OmACK"));
        QVERIFY(!prompt_->magicCodeErrorText()->isVisible());
        QCOMPARE(prompt_->loadButton()->text(), L);
        QCOMPARE(prompt_->magicCodePrompt1Text()->text(),
                 LocalizedStrings::format("kMagicCodePromptText1Empty", {K, L}));
        QVERIFY(prompt_->magicCodePrompt2Text()->text().contains(QStringLiteral("47")));
        QVERIFY(!prompt_->clearAllButton()->isEnabled());
        QVERIFY(!prompt_->clearSelectedButton()->isEnabled());
        QVERIFY(!prompt_->loadButton()->isEnabled());  // nothing picked, nothing typed
        QVERIFY(prompt_->saveButton()->isEnabled());
        prompt_->close();

        // One bookmark, and it is the current pattern.
        parent_->saveBookmark();
        QVERIFY(open());
        QCOMPARE(prompt_->magicCodePrompt1Text()->text(),
                 LocalizedStrings::format("kMagicCodePromptText1Full",
                                          {K, L, QStringLiteral("1"),
                                           QString::number(PatternWorkspace::kMaxBookmarks)}));
        QVERIFY(prompt_->clearAllButton()->isEnabled());
        // The current code is on the list already, so saving it again would only add a duplicate.
        QVERIFY(!prompt_->saveButton()->isEnabled());
        QCOMPARE(prompt_->bookmarksCollectionView()->count(), 1);
    }

    void typedCodesAreValidated_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("error");  // 0 = valid
        // Function 7 differs from the pattern the prompt opens with, so a valid row shows that the
        // new code was taken and an invalid one that the old code stayed.
        const QString code = QString::fromStdString(codeWithFunction(7));
        QString foreign = code;
        // Replacing one character keeps the length, so the character check is the one that must
        // object. The next two variants work in the same way.
        foreign[5] = QChar(0x00e9);
        QString outsideAlphabet = code;
        outsideAlphabet[5] = QLatin1Char('b');
        QString innerSpace = code;
        innerSpace[5] = QLatin1Char(' ');
        QTest::newRow("lower case") << code << 0;
        QTest::newRow("upper case") << code.toUpper() << 0;
        QTest::newRow("without dashes") << QString(code).remove(QLatin1Char('-')) << 102;
        // This row has two faults, a wrong length and a forbidden space, and expects 102, while a
        // space that replaces a letter gives 101. The length thus takes precedence over the
        // characters.
        QTest::newRow("leading space") << QStringLiteral(" ") + code << 102;
        QTest::newRow("space inside") << innerSpace << 101;
        QTest::newRow("letter outside the alphabet") << outsideAlphabet << 101;
        QTest::newRow("foreign character") << foreign << 101;
        // The changed first character also spoils the record version, yet 101 is expected: the
        // characters take precedence over the version.
        QTest::newRow("digit") << QStringLiteral("0") + code.mid(1) << 101;
        QTest::newRow("one short") << code.left(code.size() - 1) << 102;
        QTest::newRow("one long") << code + QLatin1Char('a') << 102;
        QTest::newRow("empty") << QString() << 102;
        // Length and letters are still acceptable here, so that only the first two characters,
        // "cc" in place of "ca", can be the cause of the error.
        QTest::newRow("another record version") << QStringLiteral("cc") + code.mid(2) << 103;
    }
    void typedCodesAreValidated() {
        QFETCH(QString, text);
        QFETCH(int, error);
        QVERIFY(open());
        const QString before = prompt_->magicCodeStringValue();
        type(text);
        // The field itself must not cut or alter the input, not even the row that is one character
        // too long. Otherwise the checks below would judge a different text from the one in the
        // row.
        QCOMPARE(prompt_->magicCodeTextField()->text(), text);
        const QString M = LocalizedStrings::text("kMagicCodeDisplayName");
        if (error == 0) {
            QVERIFY(!prompt_->magicCodeErrorText()->isVisible());
            QCOMPARE(prompt_->magicCodeErrorIndicatorImageName(), QStringLiteral("OmACK"));
            QVERIFY(prompt_->loadButton()->isEnabled());
            // Upper case is accepted but not kept: the field still shows it as typed, while the
            // value taken is lower case.
            QCOMPARE(prompt_->magicCodeStringValue(), text.toLower());
        } else {
            QVERIFY(prompt_->magicCodeErrorText()->isVisible());
            // The arguments differ by error: 101 needs only the display name, 102 also the
            // required length and 103 also the expected first two characters.
            const QString expected = error == 101   ? msg(101, {M})
                                     : error == 102 ? msg(102, {M, QStringLiteral("47")})
                                                    : msg(103, {M, QStringLiteral("ca")});
            QCOMPARE(prompt_->magicCodeErrorText()->text(), expected);
            QCOMPARE(prompt_->magicCodeErrorIndicatorImageName(), QStringLiteral("OmNAK"));
            QVERIFY(!prompt_->loadButton()->isEnabled());
            QCOMPARE(prompt_->magicCodeStringValue(), before);  // an invalid code is not taken
        }
    }

    void errorMessagesAreDistinctTexts() {
        // A missing translation would show the bare key; both messages must be real texts.
        const QString M = LocalizedStrings::text("kMagicCodeDisplayName");
        QVERIFY(!msg(101, {M}).startsWith(QStringLiteral("kErr")));
        // Finding the number in the text shows that the argument was filled in and not dropped.
        QVERIFY(msg(102, {M, QStringLiteral("47")}).contains(QStringLiteral("47")));
        QVERIFY(msg(101, {M}) != msg(102, {M, QStringLiteral("47")}));
        QVERIFY(!msg(103, {M, QStringLiteral("ca")}).startsWith(QStringLiteral("kErr")));
    }

    void loadingATypedUpperCaseCodeAppliesItAndCloses() {
        QVERIFY(open());
        type(QString::fromStdString(codeWithFunction(9)).toUpper());
        QTest::mouseClick(prompt_->loadButton(), Qt::LeftButton);
        // Setting 0 is the one codeWithFunction() changed, so reading 9 back shows that the code
        // was decoded into the workspace, upper case included.
        QCOMPARE(parent_->workspace.settings().byteValue(0), 9);
        QCOMPARE(completions_, 1);
        QTRY_VERIFY(!prompt_);  // closed and gone
    }

    void selectionEnablesLoadAndRemove() {
        // The list shows the newest bookmark first: function 5, added last, is in row 0 and
        // function 3 in row 1. The row numbers below depend on it.
        parent_->workspace.addBookmark(bookmark(3, Qt::red));
        parent_->workspace.addBookmark(bookmark(5, QColor(0, 0, 255, 128)));
        QVERIFY(open());
        QCOMPARE(prompt_->bookmarkCount(), 2);
        select(1);
        QCOMPARE(prompt_->selectedIndex(), 1);
        QVERIFY(prompt_->somethingWasSelected());
        QCOMPARE(prompt_->magicCodeTextField()->text(),
                 QString::fromStdString(codeWithFunction(3)));
        QCOMPARE(prompt_->magicCodeErrorIndicatorImageName(), QStringLiteral("OmACK"));
        QVERIFY(prompt_->loadButton()->isEnabled());
        QVERIFY(prompt_->clearSelectedButton()->isEnabled());
        QVERIFY(!prompt_->saveButton()->isEnabled());  // the field's code is on the list

        select(-1);
        QCOMPARE(prompt_->selectedIndex(), -1);
        QVERIFY(!prompt_->loadButton()->isEnabled());
        QVERIFY(!prompt_->clearSelectedButton()->isEnabled());
        // Dropping the selection empties the field; it does not go back to the current pattern's
        // code.
        QVERIFY(prompt_->magicCodeTextField()->text().isEmpty());

        select(0);
        QTest::mouseClick(prompt_->loadButton(), Qt::LeftButton);
        QCOMPARE(parent_->workspace.settings().byteValue(0), 5);
        QCOMPARE(completions_, 1);
    }

    void removingTheSelectedBookmarkIsStoredAndHappensOnce() {
        parent_->workspace.addBookmark(bookmark(3, Qt::red));
        parent_->workspace.addBookmark(bookmark(5, Qt::green));
        QVERIFY(open());
        select(0);  // function 5, the newest
        QTest::mouseClick(prompt_->clearSelectedButton(), Qt::LeftButton);
        QVERIFY(prompt_ && prompt_->isVisible());  // stays open
        QCOMPARE(parent_->workspace.bookmarks().count(), 1u);
        QCOMPARE(prompt_->bookmarksCollectionView()->count(), 1);
        const QString K = LocalizedStrings::text("kstrCreatedItemName");
        const QString L = LocalizedStrings::format("kLoadBookmarkButtonTxt", {K});
        QCOMPARE(prompt_->magicCodePrompt1Text()->text(),
                 LocalizedStrings::format("kMagicCodePromptText1Full",
                                          {K, L, QStringLiteral("1"),
                                           QString::number(PatternWorkspace::kMaxBookmarks)}));
        QVERIFY(prompt_->magicCodeTextField()->text().isEmpty());
        // Removal clears the accepted code as well, unlike typing something invalid, which leaves
        // the earlier one in place.
        QVERIFY(prompt_->magicCodeStringValue().isEmpty());
        QCOMPARE(prompt_->magicCodeErrorIndicatorImageName(), QStringLiteral("OmNAK"));
        QVERIFY(!prompt_->loadButton()->isEnabled());

        // The bookmark that moved up into the removed position stays.
        prompt_->clearSelected();
        QCOMPARE(parent_->workspace.bookmarks().count(), 1u);
        // Undo brings the deleted one back where it was, redo deletes it again.
        parent_->workspace.undo();
        QCOMPARE(parent_->workspace.bookmarks().count(), 2u);
        // A new Preferences object reads the list from the store, which shows that undo was
        // written there and not only applied in the workspace.
        QCOMPARE(Preferences().bookmarkList(2, 100, 0, 1, 0).count(), 2u);
        parent_->workspace.redo();
        QCOMPARE(parent_->workspace.bookmarks().count(), 1u);
        QCOMPARE(parent_->workspace.bookmarks().at(0)->magicCodeString(), codeWithFunction(3));

        // A fresh store over the same file stands for the next run.
        prompt_->close();
        PreferenceStore::setDefaultsStore(
            std::make_unique<IniPreferenceBackend>(storePath_.toStdString()));
        const BookmarkList reread = Preferences().bookmarkList(2, 100, 0, 1, 0);
        QCOMPARE(reread.count(), 1u);
        QCOMPARE(reread.at(0)->magicCodeString(), codeWithFunction(3));
        // The thumbnail has to survive as well: it was written with the bookmark and must come
        // back as a usable image.
        QVERIFY(!ImageThumbnail::imageOf(reread.at(0)->displayImage()).isNull());

        // Removing the last one leaves the empty list's text.
        QVERIFY(open());
        select(0);
        prompt_->clearSelected();
        QCOMPARE(parent_->workspace.bookmarks().count(), 0u);
        QCOMPARE(prompt_->magicCodePrompt1Text()->text(),
                 LocalizedStrings::format("kMagicCodePromptText1Empty", {K, L}));
    }

    void removeAllGoesThroughTheParentAndCloses() {
        parent_->workspace.addBookmark(bookmark(3, Qt::red));
        QVERIFY(open());
        QTest::mouseClick(prompt_->clearAllButton(), Qt::LeftButton);
        // The prompt does not empty the list itself. It sends a request, and the parent's count
        // shows that this came exactly once.
        QCOMPARE(parent_->clears, 1);
        QCOMPARE(parent_->workspace.bookmarks().count(), 0u);
        QTRY_VERIFY(!prompt_);
    }

    void saveGoesThroughTheParentAndCancelChangesNothing() {
        QVERIFY(open());
        QTest::mouseClick(prompt_->saveButton(), Qt::LeftButton);
        QCOMPARE(parent_->saves, 1);
        QTRY_VERIFY(!prompt_);

        QVERIFY(open());
        type(QString::fromStdString(codeWithFunction(9)));
        QTest::mouseClick(prompt_->cancelButton(), Qt::LeftButton);
        QTRY_VERIFY(!prompt_);
        // Typing a valid code changes nothing until it is loaded, so function 9 must not have
        // reached the settings. The one bookmark counted below comes from the save in the first
        // half.
        QCOMPARE(parent_->workspace.settings().byteValue(0), 0);
        QCOMPARE(completions_, 0);
        QCOMPARE(parent_->workspace.bookmarks().count(), 1u);
    }

    // Everything sits inside the popover, nothing on anything else, and no band of empty room
    // wider than the layout's spacing: with an empty list, a full one, and a message shown.
    // And so at a desktop font half as large again.
    void thePiecesAreLaidOutApart_data() {
        QTest::addColumn<int>("bookmarks");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("fontScale");
        for (double scale : {1.0, 1.5}) {
            const QString at = scale == 1.0 ? QString() : QStringLiteral(", 1.5× font");
            QTest::newRow(qPrintable("empty list" + at)) << 0 << QString() << scale;
            QTest::newRow(qPrintable("two bookmarks" + at)) << 2 << QString() << scale;
            QTest::newRow(qPrintable("two bookmarks, bad code" + at))
                << 2 << QStringLiteral("caae-aaaa-b") << scale;
        }
    }
    void thePiecesAreLaidOutApart() {
        QFETCH(int, bookmarks);
        QFETCH(QString, typed);
        QFETCH(double, fontScale);
        const QFont desktopFont = QApplication::font();
        // The font belongs to the whole application and a failing QVERIFY returns from the
        // function at once. The guard restores it on each way out, so later tests do not run with
        // the large font.
        const auto restoreFont = qScopeGuard([&] { QApplication::setFont(desktopFont); });
        QFont font = desktopFont;
        font.setPointSizeF(font.pointSizeF() * fontScale);
        // Set before open(), so that the popover is built and measured with the scaled font.
        QApplication::setFont(font);
        // Functions 3 and 4 give the two bookmarks different codes.
        for (int i = 0; i < bookmarks; ++i)
            parent_->workspace.addBookmark(
                bookmark(static_cast<uint8_t>(3 + i), Qt::red, kLongCaption));
        // Low enough on the screen that the popover above it has room to grow upwards.
        parent_->move(100, parent_->screen()->availableGeometry().bottom() - 60);
        QVERIFY(open());
        const QRect shownAt = prompt_->geometry();
        if (!typed.isEmpty()) {
            type(typed);
            QVERIFY(prompt_->magicCodeErrorText()->isVisible());
            // It grows for the message and stays on its anchor: above the button, beak on it.
            QTRY_VERIFY(prompt_->height() > shownAt.height());
            // With the bottom edge fixed, all the added height goes upwards and the popover does
            // not slide over its anchor.
            QCOMPARE(prompt_->geometry().bottom(), shownAt.bottom());
        }
        const QRect inside = prompt_->contentsRect();
        const QList<QRect> pieces = visiblePieces(prompt_);
        for (int i = 0; i < pieces.size(); ++i) {
            QVERIFY2(inside.contains(pieces[i]), qPrintable(QString::number(i)));
            // Starting at i + 1 checks each pair once and never a piece against itself; three
            // pieces give the pairs 0-1, 0-2 and 1-2.
            for (int j = i + 1; j < pieces.size(); ++j)
                QVERIFY2(!pieces[i].intersects(pieces[j]),
                         qPrintable(QStringLiteral("%1 and %2").arg(i).arg(j)));
        }
        const QRect list = prompt_->bookmarksCollectionView()->geometry();
        for (QWidget* button : {static_cast<QWidget*>(prompt_->clearSelectedButton()),
                                static_cast<QWidget*>(prompt_->clearAllButton())})
            QVERIFY(button->geometry().top() > list.bottom());
        // The whole code shows in its field.
        QLineEdit* field = prompt_->magicCodeTextField();
        QVERIFY(field->fontMetrics().horizontalAdvance(currentCode()) <
                field->contentsRect().width());
        const int spacing = prompt_->layout()->spacing();
        const QList<QPair<int, int>> rows = bands(pieces);
        // The extra 1 is taken off because a band's bottom is its last pixel row: a band ending at
        // 34 and the next starting at 41 leave 41 - 34 - 1 = 6 empty rows.
        for (int i = 1; i < rows.size(); ++i)
            QVERIFY2(rows[i].first - rows[i - 1].second - 1 <= spacing,
                     qPrintable(QStringLiteral("gap above band %1").arg(i)));
    }

    // A caption runs over at most two lines of whole words inside its cell; what does not fit
    // ends in an ellipsis and the full text is the cell's tooltip.
    void captionsAreElidedWithTheFullTextAsTooltip_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("elided");
        QTest::newRow("one line") << "Function 5" << false;
        QTest::newRow("two lines") << "Cosine Zoom:0.50 Waff:None" << false;
        QTest::newRow("longer than two") << kLongCaption << true;
        // There is no space to break at, so a word wider than the cell has to be shortened and not
        // split over two lines.
        QTest::newRow("one overlong word") << "Kaleidoscopically-swirled-cosine-of-ripples" << true;
    }
    void captionsAreElidedWithTheFullTextAsTooltip() {
        QFETCH(QString, caption);
        QFETCH(bool, elided);
        parent_->workspace.addBookmark(bookmark(3, Qt::red, caption.toStdString()));
        QVERIFY(open());
        QListWidget* view = prompt_->bookmarksCollectionView();
        QCOMPARE(view->model()->index(0, 0).data(Qt::ToolTipRole).toString(), caption);

        const QFontMetrics fm(view->font());
        const int width = BookmarkDelegate::kThumbnailSide;
        // The lines are worked out here with the view's own font and the thumbnail's width,
        // because the wrapped text cannot be read back from the painted cell.
        const QStringList lines = BookmarkDelegate::captionLines(caption, fm, width);
        QVERIFY(!lines.isEmpty() && lines.size() <= BookmarkDelegate::kTextLines);
        const QChar ellipsis(0x2026);
        QString shown;
        for (const QString& line : lines) {
            QVERIFY2(fm.horizontalAdvance(line) <= width, qPrintable(line));
            // An elided line no longer matches the caption letter for letter, so the whole-word
            // check below would fail on it. It is checked for width only.
            if (line.endsWith(ellipsis)) break;
            // Whole words only: the line ends where the caption has a space or its end.
            shown += (shown.isEmpty() ? QString() : QStringLiteral(" ")) + line;
            QVERIFY2(caption.startsWith(shown), qPrintable(line));
            // For "Cosine Zoom:0.50 Waff:None", a first line "Cosine Zoom:0.50" must be followed
            // in the caption by a space. The size is compared first so that the index is never
            // past the end.
            QVERIFY2(shown.size() == caption.size() || caption[shown.size()] == u' ',
                     qPrintable(line));
        }
        QCOMPARE(lines.join(u' ').contains(ellipsis), elided);
        if (!elided) QCOMPARE(lines.join(u' '), caption);
    }

    void screenshotWithTwoBookmarks() {
        parent_->workspace.addBookmark(bookmark(3, QColor(200, 60, 40)));
        parent_->workspace.addBookmark(bookmark(5, QColor(40, 80, 220, 110)));
        QVERIFY(open());
        select(1);
        // Without this variable no image is written, but opening, selecting and typing still run.
        // The directory must already exist, as save() does not create it.
        const QString dir = qEnvironmentVariable("MIREVO_SCREENSHOT_DIR");
        if (!dir.isEmpty()) QVERIFY(prompt_->grab().save(dir + "/bookmark-prompt.png"));
        type(QStringLiteral("caae-aaaa-b"));
        if (!dir.isEmpty()) QVERIFY(prompt_->grab().save(dir + "/bookmark-prompt-invalid.png"));
    }
};

// Supplies main() with a QApplication, which the widgets need. The .moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TstBookmarkPrompt)
#include "tst_bookmarkpopover.moc"
