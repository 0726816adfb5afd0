// The bookmark library window: opened from the File menu, its grid following the workspace's
// library, filter and order, renaming in place, opening a pattern, deleting several as one step.
#include <algorithm>
#include <functional>
#include <memory>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QUrl>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QUndoStack>
#include <QtTest>

#include "app/bookmarks/bookmarkcommands.h"
#include "app/bookmarks/bookmarkfilenames.h"
#include "app/bookmarks/bookmarklibraryview.h"
#include "app/bookmarks/bookmarklibrarywindow.h"
#include "app/bookmarks/bookmarklistmodel.h"
#include "app/common/backgroundbatch.h"
#include "app/mainwindow/mainmenu.h"
#include "apptestfixture.h"
#include "core/codes/bookmarklist.h"
#include "core/codes/patterncodes.h"
#include "core/document/patterndocument.h"
#include "platform/output/imagethumbnail.h"
#include "platform/output/picturecodereader.h"

using namespace mirevo;

namespace {
// A bookmark of its own pattern (`n` up to 64 * 16) named `name`, with a plain thumbnail.
Bookmark makeBookmark(int n, const std::string& name,
                      const std::shared_ptr<const ThumbnailImage>& thumbnail = nullptr) {
    // Spreads n over two byte settings so that each n gives its own code: 130 sets 130 % 64 = 2
    // and 130 / 64 * 16 = 32. The largest, 1023, gives 63 and 240; 1024 would wrap the second byte
    // to 0 and repeat the pattern of 0.
    PatternDocument m;
    m.settings().setting(0)->setByteValue(static_cast<uint8_t>(n % 64));
    m.settings().setting(1)->setByteValue(static_cast<uint8_t>(n / 64 * 16));
    return Bookmark(PatternCodes::encode(m.settings()), 0, 1, 0, thumbnail, name);
}

// One flat colour will do, as no test looks at the pixels. The shared pointer lets a thousand
// bookmarks use a single image.
std::shared_ptr<const ThumbnailImage> plainThumbnail() {
    QImage image(128, 128, QImage::Format_RGBA8888_Premultiplied);
    image.fill(QColor(40, 120, 200));
    return ImageThumbnail::make(image);
}

// Follows the row order of the model it is given: the source model lists the library as stored,
// the window's proxy lists what the filter and order leave.
QStringList shownNames(const QAbstractItemModel* model) {
    QStringList names;
    for (int i = 0; i < model->rowCount(); ++i) names << model->index(i, 0).data().toString();
    return names;
}

// Hidden boxes are passed over, so an alert that was just closed but not yet deleted is not
// mistaken for a new one. Null means that no alert is up.
QMessageBox* openAlert() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) return box;
    return nullptr;
}
}  // namespace

// The tests work from both ends of one path: a change in the workspace reaches BookmarkListModel,
// then the window's filtering and sorting proxy, then the grid; keys, clicks and drops on the
// window come back as workspace changes and undo steps. Each test gets a newly opened main window
// and an empty library, while the application fixture lasts for the whole run.
class TestBookmarkLibrary : public QObject {
    Q_OBJECT

    AppTestFixture app_;

    PatternWorkspace& workspace() const { return app_.workspace(); }
    // Fetched anew at each call because the library window goes with its main window, which is
    // replaced between tests and once within a test.
    BookmarkLibraryWindow* library() const { return app_.view()->bookmarks()->library(); }
    BookmarkLibraryWindow* openLibrary() {
        // Goes through the menu's action, as a user would. The action is found by its object name,
        // so changing that name breaks every test that opens the library.
        app_.window()->findChild<QAction*>(QStringLiteral("bookmarkLibraryAction"))->trigger();
        return library();
    }
    // Three named bookmarks, the last added first in the library.
    void addThree() {
        // The small b in "blue waves" serves the order test: by character codes it would come last
        // of the three, by name regardless of case it comes first.
        for (const auto& [n, name] :
             {std::pair{1, "Red Swirl"}, std::pair{2, "blue waves"}, std::pair{3, "Green Swirl"}})
            QCOMPARE(workspace().addBookmark(makeBookmark(n, name, plainThumbnail())),
                     PatternWorkspace::Added::Yes);
    }
    // Selects these rows of the window's grid (as shown), the first one current.
    void select(const QList<int>& rows) {
        auto* view = library()->view();
        view->clearSelection();
        // Rows are those of the view's model, so they count after filtering and sorting.
        for (int row : rows)
            view->selectionModel()->select(view->model()->index(row, 0),
                                           QItemSelectionModel::Select);
        // NoUpdate moves the current item without touching the selection just made. The list must
        // not be empty, since its first row is taken here.
        view->selectionModel()->setCurrentIndex(view->model()->index(rows.first(), 0),
                                                QItemSelectionModel::NoUpdate);
    }

    // Runs an import or export to its end and closes the alert that ends it; its message.
    QString finish(const std::function<void()>& start) {
        // The spy is connected before start() runs, so a quick finish is still recorded.
        QSignalSpy done(library(), &BookmarkLibraryWindow::transferFinished);
        start();
        // wait() reacts to a signal that arrives while it runs the event loop, so this helper
        // suits transfers that end after start() has returned.
        if (!done.wait(30000)) return QStringLiteral("(never finished)");
        QMessageBox* box = nullptr;
        // The alert may appear a little after the signal, hence the polling. An empty result tells
        // the caller that no alert came.
        if (!QTest::qWaitFor([&] { return (box = openAlert()) != nullptr; })) return {};
        box->buttons().at(0)->click();
        // This is the text carried by the signal, not the one read from the alert.
        return done.first().first().toString();
    }

private slots:
    void initTestCase() { QVERIFY(app_.setUp()); }
    void init() {
        QVERIFY(app_.openWindow());
        workspace().clearBookmarks();
        // Emptied last, so that nothing done while preparing stays on the stack; a later test
        // expects a count of exactly 1.
        workspace().undoStack()->clear();
    }
    // QtTest calls this after a failed test as well, so the next init() does not meet a window
    // left open.
    void cleanup() { app_.closeWindow(); }
    void cleanupTestCase() { app_.tearDown(); }

    void theFileMenuOpensOneWindowAfterSaveToBookmarks() {
        MainMenu* menu = app_.window()->findChild<MainMenu*>();
        QVERIFY(menu);
        const QList<QAction*> items = menu->fileMenu()->actions();
        const qsizetype save = items.indexOf(menu->saveBookmarkAction());
        // A missing action would give -1, and save + 1 would then point at the first entry of the
        // menu.
        QVERIFY(save >= 0);
        QCOMPARE(items.value(save + 1), menu->bookmarkLibraryAction());
        QCOMPARE(menu->bookmarkLibraryAction()->text(), QStringLiteral("Bookmark Library…"));
        QCOMPARE(menu->bookmarkLibraryAction()->shortcut(),
                 QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_B));
        BookmarkLibraryWindow* first = openLibrary();
        QVERIFY(first);
        QVERIFY(QTest::qWaitForWindowExposed(first));
        QVERIFY(first->isWindow());
        // Triggering the action again brings back the same window, and the child count below
        // confirms that no second one was made.
        QCOMPARE(openLibrary(), first);
        QCOMPARE(app_.window()->findChildren<BookmarkLibraryWindow*>().size(), 1);
        QCOMPARE(first->countLabel()->text(), QStringLiteral("No bookmarks"));
    }

    void theModelFollowsAddRenameDeleteAndUndoRowByRow() {
        BookmarkListModel model(workspace());
        // Checks the model's signals and indexes at every change below and reports a broken rule
        // as a failure of this test.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        // Watched in order to show that it stays silent: a model reset would make a view lose its
        // selection and current item.
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        addThree();
        QCOMPARE(inserted.size(), 3);
        QCOMPARE(shownNames(&model), (QStringList{"Green Swirl", "blue waves", "Red Swirl"}));
        // Row numbers of the model are the positions in the workspace's library, which the code
        // and tooltip checks rely on.
        const QString code = QString::fromStdString(workspace().bookmarks().at(1)->magicCodeString());
        QCOMPARE(model.index(1).data(BookmarkListModel::CodeRole).toString(), code);
        QCOMPARE(model.index(1).data(Qt::ToolTipRole).toString(), "blue waves\n" + code);

        QVERIFY(model.setData(model.index(1), QStringLiteral("Blue Waves")));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(QString::fromStdString(workspace().bookmarks().at(1)->displayString()),
                 QStringLiteral("Blue Waves"));
        // An empty name is refused and the old one stays.
        QVERIFY(!model.setData(model.index(1), QStringLiteral("   ")));
        QCOMPARE(model.index(1).data().toString(), QStringLiteral("Blue Waves"));

        // Rows 0 and 2 do not touch, so their removal is announced as two separate ranges.
        workspace().removeBookmarks({0, 2});
        QCOMPARE(removed.size(), 2);
        QCOMPARE(shownNames(&model), QStringList{"Blue Waves"});
        workspace().undo();
        QCOMPARE(shownNames(&model), (QStringList{"Green Swirl", "Blue Waves", "Red Swirl"}));
        // Three insertions came from adding and two more from the undo, which puts each row back
        // where it was.
        QCOMPARE(inserted.size(), 5);
        QCOMPARE(reset.size(), 0);
        // The reset count has already been compared, so this test does not fix how a complete
        // clearing is announced; only the empty result counts.
        workspace().clearBookmarks();
        QCOMPARE(model.rowCount(), 0);
    }

    void theFilterAndTheOrderShowWhatTheyPromise() {
        addThree();
        BookmarkLibraryWindow* w = openLibrary();
        QCOMPARE(w->countLabel()->text(), QStringLiteral("3 bookmarks"));
        QCOMPARE(shownNames(w->proxy()), (QStringList{"Green Swirl", "blue waves", "Red Swirl"}));
        // The filter ignores case and leaves the remaining rows in their order.
        w->filterField()->setText(QStringLiteral("SWIRL"));
        QCOMPARE(shownNames(w->proxy()), (QStringList{"Green Swirl", "Red Swirl"}));
        QCOMPARE(w->countLabel()->text(), QStringLiteral("2 of 3 bookmarks"));
        // One letter too many for any name, so the grid is empty and its placeholder has to quote
        // the typed text.
        w->filterField()->setText(QStringLiteral("swirls"));
        QCOMPARE(w->proxy()->rowCount(), 0);
        QCOMPARE(w->view()->placeholderText(), QStringLiteral("No bookmark’s name contains “swirls”."));
        w->filterField()->clear();
        // Index 1 is the order by name. Case is ignored, otherwise "Green Swirl" would stand
        // before "blue waves".
        w->orderChoice()->setCurrentIndex(1);
        QCOMPARE(shownNames(w->proxy()), (QStringList{"blue waves", "Green Swirl", "Red Swirl"}));
        // A new one takes its place by name, and the stored order comes back.
        workspace().addBookmark(makeBookmark(4, "Amber"));
        QCOMPARE(shownNames(w->proxy()).first(), QStringLiteral("Amber"));
        // Setting the order from code must move the choice box along with it, back to index 0.
        w->setOrder(BookmarkLibraryWindow::Order::Newest);
        QCOMPARE(w->orderChoice()->currentIndex(), 0);
        QCOMPARE(shownNames(w->proxy()),
                 (QStringList{"Amber", "Green Swirl", "blue waves", "Red Swirl"}));
        QCOMPARE(w->countLabel()->text(), QStringLiteral("4 bookmarks"));
        QVERIFY(!w->filterField()->placeholderText().isEmpty());
        // Tab goes as the controls stand, left to right and top to bottom.
        QList<QWidget*> chain{w->filterField()};
        // The focus chain is a ring that also holds hidden widgets and those of other windows, so
        // these are filtered out. The walk ends after seven stops or on returning to the filter
        // field.
        for (QWidget* next = w->filterField()->nextInFocusChain(); chain.size() < 7 && next != w->filterField();
             next = next->nextInFocusChain())
            if (next->focusPolicy() & Qt::TabFocus && next->isVisible() && next->window() == w) chain << next;
        QCOMPARE(chain, (QList<QWidget*>{w->filterField(), w->orderChoice(), w->view(), w->importButton(),
                                         w->exportButton(), w->deleteButton(), w->openButton()}));
        // These controls carry no caption of their own for a screen reader to announce, so each
        // needs an accessible name.
        for (QWidget* named : {static_cast<QWidget*>(w->filterField()),
                               static_cast<QWidget*>(w->orderChoice()),
                               static_cast<QWidget*>(w->view())})
            QVERIFY2(!named->accessibleName().isEmpty(), named->metaObject()->className());
    }

    void f2RenamesInPlaceAndEnterOpensThePatternAsOneStep() {
        addThree();
        BookmarkLibraryWindow* w = openLibrary();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->activateWindow();
        w->view()->setFocus();
        // Row 2 is "Red Swirl": it was added first and newer bookmarks go in front.
        select({2});
        QTest::keyClick(w->view(), Qt::Key_F2);
        auto* editor = w->view()->findChild<QLineEdit*>();
        QVERIFY(editor);
        QTRY_VERIFY(editor->isVisible());
        QCOMPARE(editor->text(), QStringLiteral("Red Swirl"));
        // Within its cell, so the neighbours' names stay readable.
        const QRect cell = w->view()->visualRect(w->view()->currentIndex());
        // An item view places its editor inside the viewport, and visualRect() uses viewport
        // coordinates too, so the two rectangles can be compared directly.
        QVERIFY2(cell.contains(editor->geometry()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4 in %5,%6 %7x%8")
                                .arg(editor->x()).arg(editor->y()).arg(editor->width()).arg(editor->height())
                                .arg(cell.x()).arg(cell.y()).arg(cell.width()).arg(cell.height())));
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("Crimson Spiral"));
        QTest::keyClick(editor, Qt::Key_Return);
        // The view may take over the text after the key event has returned, so the name is polled.
        QTRY_COMPARE(QString::fromStdString(workspace().bookmarks().at(2)->displayString()),
                     QStringLiteral("Crimson Spiral"));

        select({1});
        const int steps = workspace().undoStack()->count();
        const QString before = workspace().magicCode();
        // With no editor open, Return opens the current bookmark's pattern instead of committing a
        // name.
        QTest::keyClick(w->view(), Qt::Key_Return);
        QCOMPARE(workspace().magicCode(),
                 QString::fromStdString(workspace().bookmarks().at(1)->magicCodeString()));
        QCOMPARE(workspace().undoStack()->count(), steps + 1);
        workspace().undo();
        QCOMPARE(workspace().magicCode(), before);
    }

    void doubleClickOnTheNameEditsAndOnThePictureOpens() {
        addThree();
        BookmarkLibraryWindow* w = openLibrary();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const QModelIndex first = w->proxy()->index(0, 0);
        const QRect cell = w->view()->visualRect(first);
        // As a mouse does it: a click, then the second press as a double click.
        const auto doubleClick = [w](const QPoint& at) {
            QTest::mouseClick(w->view()->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(w->view()->viewport(), Qt::LeftButton, {}, at);
        };
        // Twenty pixels above the middle of the cell lies on the picture, so the pattern opens and
        // no editor may show.
        doubleClick(cell.center() - QPoint(0, 20));
        QCOMPARE(workspace().magicCode(), first.data(BookmarkListModel::CodeRole).toString());
        // Either no editor was ever made or one exists but is hidden; both count as not editing.
        QVERIFY(!w->view()->findChild<QLineEdit*>() ||
                !w->view()->findChild<QLineEdit*>()->isVisible());
        // Eight pixels above the cell's lower edge lies on the name, where the same gesture starts
        // editing.
        doubleClick(QPoint(cell.center().x(), cell.bottom() - 8));
        QTRY_VERIFY(w->view()->findChild<QLineEdit*>() &&
                    w->view()->findChild<QLineEdit*>()->isVisible());
    }

    void deletingSeveralAsksFirstAndIsOneStep() {
        addThree();
        BookmarkLibraryWindow* w = openLibrary();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        select({0, 2});
        // The result holds library positions. They equal the rows here because the grid shows the
        // newest first, unfiltered.
        QCOMPARE(w->selectedBookmarks(), (std::vector<uint64_t>{0, 2}));
        QVERIFY(w->deleteButton()->isEnabled());
        const int steps = workspace().undoStack()->count();
        // Presses Delete, checks the question and answers with the button at the given position: 0
        // deletes, 1 cancels. It waits until the alert has gone, so that the next call cannot pick
        // up the old one.
        const auto ask = [&](int button) {
            w->view()->setFocus();
            QTest::keyClick(w->view(), Qt::Key_Delete);
            QMessageBox* box = nullptr;
            QVERIFY(QTest::qWaitFor([&] { return (box = openAlert()) != nullptr; }));
            QCOMPARE(box->text(), QStringLiteral("Delete 2 bookmarks?"));
            QCOMPARE(workspace().bookmarks().count(), 3u);  // nothing gone while it asks
            box->buttons().at(button)->click();
            QTRY_VERIFY(!openAlert());
        };
        ask(1);  // cancel
        QCOMPARE(workspace().bookmarks().count(), 3u);
        ask(0);
        QCOMPARE(workspace().bookmarks().count(), 1u);
        QCOMPARE(workspace().bookmarks().displayText(0), std::string("blue waves"));
        // Two bookmarks went but one step was added, so a single undo brings both back.
        QCOMPARE(workspace().undoStack()->count(), steps + 1);
        QCOMPARE(w->countLabel()->text(), QStringLiteral("1 bookmark"));
        workspace().undo();
        QCOMPARE(workspace().bookmarks().count(), 3u);
        // One alone goes at once, and is a step too.
        select({1});
        w->deleteButton()->click();
        QVERIFY(!openAlert());
        QCOMPARE(workspace().bookmarks().count(), 2u);
        // index() counts the steps in force: the double deletion raised it to steps + 1, the undo
        // took it back to steps, and this deletion raises it again.
        QCOMPARE(workspace().undoStack()->index(), steps + 1);
        QCOMPARE(workspace().undoStack()->undoText(), QStringLiteral("Delete Bookmark"));
    }

    void safeFileNamesAndNoFileOverwritten() {
        // Characters unfit for a file name turn into spaces, runs of spaces shrink to one and the
        // ends are trimmed, so the colon and the space after it leave a single gap.
        QCOMPARE(BookmarkFileNames::safeStem(QStringLiteral("a/b\\c: d?"), "x"), QStringLiteral("a b c d"));
        QCOMPARE(BookmarkFileNames::safeStem(QStringLiteral("..hidden."), "x"), QStringLiteral("hidden"));
        // Nothing usable remains of this name, so the fallback given as second argument is
        // returned.
        QCOMPARE(BookmarkFileNames::safeStem(QStringLiteral(" / "), "stem"), QStringLiteral("stem"));
        // Each of the 300 characters takes two bytes in UTF-8, 600 in all. A limit applied to
        // characters instead of bytes would give a different size here.
        QCOMPARE(BookmarkFileNames::safeStem(QString(300, QChar(0x00e9)), "x").toUtf8().size(),
                 BookmarkFileNames::kMaxStemBytes);
        QTemporaryDir dir;
        QFile existing(dir.filePath("Twin.png"));
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.close();
        QSet<QString> taken;
        // "Twin.png" exists on disk, so the next number is used. The chosen name also goes into
        // `taken`, since no file is created for it here.
        QCOMPARE(QFileInfo(BookmarkFileNames::freePath(dir.path(), "Twin", taken)).fileName(),
                 QStringLiteral("Twin 2.png"));
        // Names given in one export differ in more than case, for file systems that ignore it.
        QCOMPARE(QFileInfo(BookmarkFileNames::freePath(dir.path(), "TWIN 2", taken)).fileName(),
                 QStringLiteral("TWIN 2 2.png"));
    }

    void exportedPicturesComeBackAsTheSameBookmarksAndDuplicatesAreSkipped() {
        // The two twins share a name but not a pattern, the slash cannot stay in a file name, and
        // the umlaut tests names beyond ASCII.
        const std::vector<std::pair<int, std::string>> named{
            {11, "Twin"}, {12, "Twin"}, {13, "Sun/Moon"}, {14, "Grüne Welle"}};
        for (const auto& [n, name] : named) workspace().addBookmark(makeBookmark(n, name, plainThumbnail()));
        std::vector<std::pair<std::string, std::string>> before;  // code, name
        // Read in library order, newest first, so the front entry is "Grüne Welle"; its code is
        // compared with the exported file further down.
        for (const Bookmark& b : workspace().bookmarks().bookmarkItemArray())
            before.emplace_back(b.magicCodeString(), b.displayString());
        BookmarkLibraryWindow* w = openLibrary();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QTemporaryDir folder;
        // Stands for a file the user already had under a name the export wants. Its content must
        // survive.
        QFile mine(folder.filePath("Twin.png"));
        QVERIFY(mine.open(QIODevice::WriteOnly));
        mine.write("mine");
        mine.close();

        QCOMPARE(finish([&] { w->exportTo(folder.path()); }),
                 "Exported 4 bookmarks to " + QDir::toNativeSeparators(folder.path()) + ".");
        QFile kept(folder.filePath("Twin.png"));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("mine"));
        QStringList files = QDir(folder.path()).entryList({"*.png"}, QDir::Files, QDir::Name);
        // With "Twin.png" taken, the two twins become "Twin 2.png" and "Twin 3.png".
        QCOMPARE(files, (QStringList{"Grüne Welle.png", "Sun Moon.png", "Twin 2.png",
                                     "Twin 3.png", "Twin.png"}));
        const PictureCodeReader::Result read =
            PictureCodeReader::fromFile(folder.filePath("Grüne Welle.png"));
        QCOMPARE(read.outcome, PictureCodeReader::Outcome::Found);
        QCOMPARE(read.title, QStringLiteral("Grüne Welle"));
        QCOMPARE(read.code.toStdString(), before.front().first);
        QCOMPARE(QImage(folder.filePath("Sun Moon.png")).size(), QSize(256, 256));

        // Back into an empty library: the same codes and names, as one step.
        workspace().clearBookmarks();
        const int steps = workspace().undoStack()->index();
        // Removed because it is not a picture: it would count as a second file without a pattern,
        // and the message below expects one.
        QFile::remove(folder.filePath("Twin.png"));
        QFile plain(folder.filePath("plain.png"));
        // A real picture that holds no code, to be told apart later from a file that is no picture
        // at all.
        QVERIFY(QImage(8, 8, QImage::Format_RGB32).save(&plain, "PNG"));
        QCOMPARE(finish([&] { w->importFiles({folder.path()}); }),
                 QStringLiteral("Imported 4 bookmarks; 1 file carries no pattern."));
        QCOMPARE(workspace().undoStack()->index(), steps + 1);
        QCOMPARE(workspace().undoStack()->undoText(), QStringLiteral("Import Bookmarks"));
        std::vector<std::pair<std::string, std::string>> after;
        for (const Bookmark& b : workspace().bookmarks().bookmarkItemArray())
            after.emplace_back(b.magicCodeString(), b.displayString());
        // Import need not restore the library's order, so both lists are sorted and compared by
        // content. "Sun/Moon" must return with its slash, although its file is called "Sun
        // Moon.png".
        std::sort(before.begin(), before.end());
        std::sort(after.begin(), after.end());
        QCOMPARE(after, before);
        QVERIFY(!ImageThumbnail::imageOf(workspace().bookmarks().at(0)->displayImage()).isNull());

        // Again, with a picture that is no picture and one that names no bookmark: known ones
        // are skipped, the file stem names the other.
        workspace().removeBookmark(0);
        QFile text(folder.filePath("notes.png"));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("not a picture");
        text.close();
        // The folder holds six files: one exported picture is new again after the removal, three
        // are known, and plain.png and notes.png have no pattern.
        QCOMPARE(finish([&] { w->importFiles({folder.path()}); }),
                 QStringLiteral("Imported 1 bookmark; 3 were already in the library; "
                                "2 files carry no pattern."));
        // Takes back the import alone; the removal made before it stays, which leaves three.
        workspace().undo();
        QCOMPARE(workspace().bookmarks().count(), 3u);
    }

    void picturesDroppedOnTheWindowAreImportedUntilTheLibraryIsFull() {
        // Two pictures of patterns the library lacks, written by an export.
        QTemporaryDir folder;
        // These numbers lie outside the 0 to 998 used for the filler, so neither picture is
        // skipped as a duplicate.
        for (int n : {1000, 1001}) workspace().addBookmark(makeBookmark(n, "dropped " + std::to_string(n)));
        BookmarkLibraryWindow* w = openLibrary();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QVERIFY(!finish([&] { w->exportTo(folder.path()); }).isEmpty());
        workspace().clearBookmarks();
        std::vector<Bookmark> filler;
        // Leaves exactly one free place below the limit of 1,000, so one of the two dropped
        // pictures fits.
        for (int n = 0; n < 999; ++n) filler.push_back(makeBookmark(n, "f"));
        QCOMPARE(workspace().addBookmarks(filler, QStringLiteral("Import")).added, 999u);

        // The drag and drop events only point to this data, so the test owns it and keeps it until
        // the import has ended.
        auto* mime = new QMimeData;
        mime->setUrls({QUrl::fromLocalFile(folder.path())});
        const QPoint at = w->rect().center();
        // In a real drag, a widget that does not accept the enter event gets no drop, so
        // acceptance is checked before the drop is sent.
        QDragEnterEvent enter(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        QCOMPARE(finish([&] { QApplication::sendEvent(w, &drop); }),
                 QStringLiteral("Imported 1 bookmark; 1 did not fit into the full library. "
                                "It holds 1,000 bookmarks. Delete some to make room for this one."));
        QCOMPARE(workspace().bookmarks().count(), 1000u);
        // A full library says so at once and reads nothing.
        w->importFiles({folder.path()});
        // The refusal happens within the call: no transfer has started and the alert is already
        // up, so no waiting is needed.
        QVERIFY(!w->isTransferring());
        QMessageBox* box = openAlert();
        QVERIFY(box);
        QCOMPARE(box->text(), QStringLiteral("The bookmark library is full"));
        box->buttons().at(0)->click();
        delete mime;
    }

    void aCancelledImportAddsNothing() {
        QTemporaryDir folder;
        // Twenty pictures give the import enough work for the cancellation to arrive before it is
        // through.
        for (int n = 600; n < 620; ++n) workspace().addBookmark(makeBookmark(n, "c"));
        BookmarkLibraryWindow* w = openLibrary();
        QVERIFY(!finish([&] { w->exportTo(folder.path()); }).isEmpty());
        workspace().clearBookmarks();
        const int steps = workspace().undoStack()->index();
        w->importFiles({folder.path()});
        // Fetched right after the start, while the batch is still running.
        BackgroundBatch* batch = w->transfer();
        QVERIFY(batch);
        batch->cancel();
        QTRY_VERIFY(!w->isTransferring());
        // Gives a late alert time to appear; without the pause the next check could pass too
        // early.
        QTest::qWait(50);
        QVERIFY(!openAlert());
        QCOMPARE(workspace().bookmarks().count(), 0u);
        // A cancelled import must not leave an empty step behind for the user to undo.
        QCOMPARE(workspace().undoStack()->index(), steps);
    }

    void closingTheWindowDuringAnExportOrImportIsClean() {
        std::vector<Bookmark> some;
        for (int n = 100; n < 140; ++n) some.push_back(makeBookmark(n, "P" + std::to_string(n)));
        workspace().addBookmarks(some, QStringLiteral("Import"));
        QTemporaryDir folder;
        BookmarkLibraryWindow* w = openLibrary();
        // Started without finish(), which would wait for the end, because the window is to be
        // closed in the middle of it.
        w->exportTo(folder.path());
        QVERIFY(w->isTransferring());
        QVERIFY(!w->exportButton()->isEnabled());
        // Runs the event loop briefly so that the export is under way when the window closes.
        QTest::qWait(30);
        app_.closeWindow();  // the export stops at its next picture
        const QStringList written = QDir(folder.path()).entryList({"*.png"}, QDir::Files);
        // Forty bookmarks would give forty files, so a smaller number shows that the export
        // stopped early.
        QVERIFY(written.size() < 40);
        QVERIFY(app_.openWindow());
        // The earlier pointer belonged to the closed window and must not be used again.
        w = openLibrary();
        w->importFiles({folder.path()});
        // Nothing is compared afterwards: the test passes if closing during a running import does
        // no harm. cleanup() then calls closeWindow() once more.
        app_.closeWindow();
    }

    void aThousandBookmarksShowWithoutMakingAPictureForEach() {
        std::vector<Bookmark> many;
        const auto thumbnail = plainThumbnail();
        for (int n = 0; n < 1000; ++n)
            many.push_back(makeBookmark(n, "Pattern " + std::to_string(n), thumbnail));
        const auto added = workspace().addBookmarks(many, QStringLiteral("Import"));
        QCOMPARE(added.added, 1000u);
        // A thousand additions in one call make a single undo step.
        QCOMPARE(workspace().undoStack()->count(), 1);
        BookmarkLibraryWindow* w = openLibrary();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QTest::qWait(50);
        QCOMPARE(w->proxy()->rowCount(), 1000);
        QCOMPARE(w->countLabel()->text(), QStringLiteral("1,000 bookmarks"));
        // Only the cells on screen, and each once.
        const int made = w->model()->pixmapsMade();
        // The upper bound is loose because the number of visible cells depends on window and
        // screen size; it only has to stay far below 1,000.
        QVERIFY2(made > 0 && made < 100, qPrintable(QString::number(made)));
        // Paints the same cells again. The unchanged counter shows that the pixmaps made the first
        // time are reused.
        w->view()->viewport()->repaint();
        QCOMPARE(w->model()->pixmapsMade(), made);
        // A further one is refused, and the whole library stays.
        QCOMPARE(workspace().addBookmarks({makeBookmark(1001, "one more")}, QStringLiteral("Import")).refused,
                 1u);
        QCOMPARE(workspace().bookmarks().count(), 1000u);
    }
};

QTEST_MAIN(TestBookmarkLibrary)
#include "tst_bookmarklibrary.moc"
