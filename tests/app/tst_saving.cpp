// The main window's bookmark commands and the pictures that leave it: the save panel and the
// files it leads to, the write-failure alert, the clipboard and the share menu.
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUndoStack>
#include <QUrlQuery>
#include <QtTest>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/app/applicationcontroller.h"
#include "app/bookmarks/bookmarkcommands.h"
#include "app/bookmarks/bookmarkpopover.h"
#include "app/common/localizedstrings.h"
#include "app/common/patternworkspace.h"
#include "app/mainwindow/mainmenu.h"
#include "app/mainwindow/mainview.h"
#include "app/mainwindow/mainwindow.h"
#include "app/mainwindow/patterneditor.h"
#include "app/mainwindow/picturecommands.h"
#include "app/mainwindow/picturesizeeditor.h"
#include "app/views/fader.h"
#include "app/views/previewpane.h"
#include "app/views/previewwidget.h"
#include "apptestfixture.h"
#include "core/codes/bookmarklist.h"
#include "core/codes/patterncodes.h"
#include "core/document/patterndocument.h"
#include "core/model/patternsettings.h"
#include "core/prefs/preferences.h"
#include "core/prefs/preferencestore.h"
#include "platform/output/exportpicture.h"
#include "platform/output/imagefilewriter.h"
#include "platform/output/imagethumbnail.h"
#include "platform/store/bookmarklibraryfile.h"
#include "platform/store/inipreferencebackend.h"

using namespace mirevo;

namespace {
// Reads at most four bytes. A file that cannot be opened gives an empty array, so both format
// checks below answer false for a file that does not exist instead of failing separately.
QByteArray fileHead(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.read(4) : QByteArray();
}
// A PNG file begins with the byte 0x89 followed by the letters PNG. The comparison needs exactly
// these four bytes, so a shorter file fails. The hex escape ends before the P because P is not a
// hex digit.
bool isPNG(const QString& path) { return fileHead(path) == QByteArray("\x89PNG", 4); }
// JPEG data starts with the two bytes FF D8. Only this prefix is compared, since the bytes after
// it differ between JPEG variants.
bool isJPEG(const QString& path) { return fileHead(path).startsWith(QByteArray("\xff\xd8", 2)); }

// Finds an alert without knowing who opened it: a message box is a window of its own, even with a
// parent, and so is listed among the top-level widgets. The visibility check passes over boxes
// that are closed but not yet deleted. Returns null when none is showing.
QMessageBox* openAlert() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) return box;
    return nullptr;
}
}  // namespace

// Each test gets a freshly opened main window from init() and loses it again in cleanup(), while
// the controller, the temporary home and the preference file last for the whole run. Tests
// therefore have to put back what outlives a window and is not covered by init(), such as the link
// base or files in the Pictures folder. Saving, opening and alerts finish in the event loop, which
// is why so many checks wait instead of comparing at once.
class TstSaving : public QObject {
    Q_OBJECT
    AppTestFixture app_;
    // Kept so that a test can put a second backend on the same file. Closing the window, replacing
    // the backend and opening a new window is how the tests imitate a restart.
    QString storePath_;

    MainWindow* window() const { return app_.window(); }
    MainView* mainView() const { return app_.view(); }
    // Opens a picture as the menu does and waits for its outcome: whether it was applied.
    bool openAndWait(const QString& path) {
        // The spy has to exist before the call, or an outcome reported during the call would be
        // lost. For the same reason wait() is used only while the spy is still empty. The signal's
        // second argument says whether the pattern was applied; after five seconds without a
        // signal the result is false as well, so a timeout looks like a refusal.
        QSignalSpy opened(mainView()->pictures(), &PictureCommands::pictureOpened);
        mainView()->pictures()->openPictureFile(path);
        if (opened.isEmpty() && !opened.wait(5000)) return false;
        return opened.takeFirst().at(1).toBool();
    }
    PatternSettings& settings() const { return app_.settings(); }
    // Writes straight into the live settings and does not report the change to the workspace. The
    // cast keeps the low eight bits, so callers have to stay within 0 to 255; 256 would become 0.
    void setByte(SettingIndex index, int value) {
        settings().setting(index)->setByteValue(static_cast<uint8_t>(value));
    }
    QString dir(const QString& name) const { return app_.homePath(name); }

    // Waits until the first picture is rendered and fully faded in, so that a test does not start
    // during the opening animation. A failing check in a helper like this marks the test as failed
    // but returns from the helper only; the calling test goes on.
    void openWindow() {
        QVERIFY(app_.openWindow());
        QTRY_VERIFY_WITH_TIMEOUT(!app_.preview()->previewWidget()->isRendering(), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(Fader::alphaValue(app_.preview()->container()), 1.0, 5000);
    }
    // Waits until the fixture no longer has a window, so that code after this call can exchange
    // the preference store without the old window still using it.
    void closeWindow() {
        app_.closeWindow();
        QTRY_VERIFY(!window());
    }
    // Runs the save command with the panel answering `path` (empty: cancel) and waits for it.
    void saveVia(const QString& path) {
        // The chooser takes the place of the file dialog and receives the message, the extension
        // and the proposed name. The path is captured by value because the command object may keep
        // the function after this helper has returned.
        mainView()->pictures()->setSaveDialogChooser(
            [path](const QString&, const QString&, const QString&) { return path; });
        mainView()->pictures()->saveImage();
        // The busy label is up from the confirmation until the write has ended, whether it worked
        // or not. On a cancelled save it is not shown at all, so the wait ends at once.
        QTRY_VERIFY(!app_.preview()->busyLabel()->isVisible());
    }
    // The placeholder keeps a key that is absent apart from one that holds an empty text.
    QString storedBookmarkText() const {
        return QString::fromStdString(
            PreferenceStore::stringForKey(Preferences::kBookmarkListKey).value_or("<none>"));
    }
    QAction* saveToBookmarkMenuItem() const {
        // The window owns the menu's actions.
        return window()->findChild<QAction*>(BookmarkCommands::kSaveToBookmarkMenuItemName);
    }
    // Starts from the action and looks at the objects it was added to, taking the first that is a
    // menu. This avoids depending on the File menu's title, which is translated. Null when the
    // action does not exist or sits in no menu.
    QMenu* fileMenu() const {
        QAction* item = saveToBookmarkMenuItem();
        if (!item) return nullptr;
        for (QObject* shownIn : item->associatedObjects())
            if (auto* menu = qobject_cast<QMenu*>(shownIn)) return menu;
        return nullptr;
    }

private slots:
    void initTestCase() {
        QVERIFY(app_.setUpHome());
        // The share menu writes into Pictures and the cache folder: keep both in here.
        qputenv("HOME", app_.homePath().toUtf8());
        // With this variable gone, Qt puts the cache under .cache in HOME, which now points into
        // the temporary home. A value inherited from the environment would win over HOME and send
        // the cache elsewhere.
        qunsetenv("XDG_CACHE_HOME");
        QVERIFY(QDir().mkpath(dir("tmp")));
        qputenv("TMPDIR", dir("tmp").toUtf8());
        storePath_ = dir("mirevo.ini");
        // Installed before the controller starts, so that whatever it reads or writes goes to the
        // test's own file. The store takes over the backend through the unique_ptr.
        PreferenceStore::setDefaultsStore(
            std::make_unique<IniPreferenceBackend>(storePath_.toStdString()));
        app_.startController();
    }
    // Runs before each test and each data row. The temporary Preferences objects write to the
    // shared default store, and they do so before the window opens because the window builds its
    // pattern and settings from those values. Tests may change them freely; the next run of this
    // function sets them again.
    void init() {
        Preferences().setStartupTileStyle(1);
        Preferences().setFileType(0);
        Preferences().setImagePixelSize(600);
        Preferences().setFileNamePrefix(std::string());
        Preferences().setLastSaveFolder(std::string());
        openWindow();
    }
    // Also runs after a test that failed halfway, so nothing is taken for granted: an alert may be
    // open and the window may be gone. The alert goes first, as it belongs to the window. The
    // bookmarks have to be cleared while the workspace still exists, because the library file
    // outlives the window and would be read by the next test.
    void cleanup() {
        if (QMessageBox* box = openAlert()) box->close();
        if (window()) {
            app_.workspace().clearBookmarks();
            closeWindow();
        }
    }
    void cleanupTestCase() { app_.tearDown(); }

    // ---- bookmarks ----

    void savingABookmarkStoresItAndDisablesTheMenuCommand() {
        QAction* item = saveToBookmarkMenuItem();
        QVERIFY(item);
        QVERIFY(mainView()->bookmarks()->isActionEnabled(item));
        QVERIFY(!mainView()->bookmarks()->isCurrentItemOnBookmarkList());

        mainView()->bookmarks()->saveBookmark();
        QCOMPARE(app_.workspace().bookmarks().count(), 1u);
        const Bookmark* bm = app_.workspace().bookmarks().at(0);
        QCOMPARE(bm->magicCodeString(), PatternCodes::encode(settings()));
        QCOMPARE(bm->displayString(), PatternCodes::summary(settings()));
        // The stored image is turned back into a picture before comparing, and both sides are
        // brought to the same pixel format, so that a mere difference in format cannot fail the
        // test.
        QCOMPARE(ImageThumbnail::imageOf(bm->displayImage()).size(), QSize(128, 128));
        // The thumbnail is the supersampled one, not one sample a pixel.
        QCOMPARE(ImageThumbnail::imageOf(bm->displayImage()).convertToFormat(QImage::Format_ARGB32),
                 ExportPicture::makeThumbnailAtSize(settings(), QSize(128, 128))
                     .convertToFormat(QImage::Format_ARGB32));
        QVERIFY(mainView()->bookmarks()->isCurrentItemOnBookmarkList());

        // The menu shows the command disabled; other commands stay enabled.
        QVERIFY(!mainView()->bookmarks()->isActionEnabled(item));
        QMenu* file = fileMenu();
        QVERIFY(file);
        // Emitted by hand because the menu brings its items' state up to date when it is about to
        // open, and a real popup is not needed for that. Without it, isEnabled() would still show
        // the state from before the bookmark was saved.
        emit file->aboutToShow();
        QVERIFY(!item->isEnabled());
        for (QAction* other : file->actions())
            if (other != item) QVERIFY(mainView()->bookmarks()->isActionEnabled(other));
        emit file->aboutToHide();

        // Saving it again changes nothing and stores nothing.
        const QString stored = storedBookmarkText();
        // Replaces the stored list with a marker that any write would destroy. Comparing the list
        // with itself would not do, since writing the same bookmarks again leaves the same text.
        // The real text is put back afterwards.
        PreferenceStore::setString(std::string("sentinel"), Preferences::kBookmarkListKey);
        mainView()->bookmarks()->saveBookmark();
        item->trigger();
        QCOMPARE(app_.workspace().bookmarks().count(), 1u);
        QCOMPARE(storedBookmarkText(), QStringLiteral("sentinel"));
        PreferenceStore::setString(stored.toStdString(), Preferences::kBookmarkListKey);

        // Another pattern makes the command available again.
        setByte(SettingIndex::Function, settings().byteValue(SettingIndex::Function) + 1);
        emit file->aboutToShow();
        QVERIFY(item->isEnabled());
        emit file->aboutToHide();
    }

    void theLibraryGrowsPastTheOlderListAndSurvivesARestart() {
        app_.workspace().clearBookmarks();
        std::vector<std::string> codes;
        // Codes are collected in the order of saving, while the list shows the newest first.
        // Function 7 is therefore codes[3] but stands at position 0, which explains the reversed
        // index in the comparisons below.
        for (int f : {4, 5, 6, 7}) {
            setByte(SettingIndex::Function, f);
            codes.push_back(PatternCodes::encode(settings()));
            mainView()->bookmarks()->saveBookmark();
        }
        QCOMPARE(app_.workspace().bookmarks().count(), 4u);
        // Position 3 is the last of the four and holds function 4, the first one saved. The name
        // is stored without the blanks and the line break around it. A name of nothing but white
        // space is refused, and so is position 4, which is one past the end.
        QVERIFY(app_.workspace().renameBookmark(3, QStringLiteral("  Blue hour\n")));
        QVERIFY(!app_.workspace().renameBookmark(3, QStringLiteral(" \t ")));
        QVERIFY(!app_.workspace().renameBookmark(4, QStringLiteral("past the end")));

        // The preferences keep the two an older Mirevo shows, in the form it reads.
        const BookmarkList older = Preferences().bookmarkList(2, 100, 0, 1, 0);
        // The list in the preferences has room for two, so of the functions 4, 5, 6 and 7 it holds
        // 7 and 6, the newest in front.
        QCOMPARE(older.count(), 2u);
        QCOMPARE(older.at(0)->magicCodeString(), codes[3]);
        QCOMPARE(older.at(1)->magicCodeString(), codes[2]);

        // Saving the pattern rewrites the preferences, never the library.
        const QString library = QString::fromStdString(BookmarkLibraryFile::defaultFilePath());
        // Dating the file a minute back makes a rewrite visible: it would move the time to now.
        // Comparing with the untouched time could miss a rewrite that falls within the same tick
        // of the file system's clock.
        const QDateTime earlier = QFileInfo(library).lastModified().addSecs(-60);
        {
            // The inner block closes the file before the workspace saves, so the time checked
            // afterwards does not depend on a handle this test still holds.
            QFile file(library);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(earlier, QFileDevice::FileModificationTime));
        }
        app_.workspace().save();
        QCOMPARE(QFileInfo(library).lastModified(), earlier);

        // The next run reads the whole library, names and thumbnails included.
        closeWindow();
        // The new backend has to read the file again, so what the next window shows comes from the
        // disk and not from values still held in memory. This happens between closing and opening,
        // when no window uses the store.
        PreferenceStore::setDefaultsStore(
            std::make_unique<IniPreferenceBackend>(storePath_.toStdString()));
        openWindow();
        const BookmarkList& reread = app_.workspace().bookmarks();
        QCOMPARE(reread.count(), 4u);
        for (uint64_t i = 0; i < 4; ++i) QCOMPARE(reread.at(i)->magicCodeString(), codes[3 - i]);
        QCOMPARE(reread.at(3)->displayString(), std::string("Blue hour"));
        QVERIFY(!ImageThumbnail::imageOf(reread.at(1)->displayImage()).isNull());
        app_.workspace().clearBookmarks();
    }

    void deletingAllAsksFirstAndUndoBringsThemBack() {
        app_.workspace().clearBookmarks();
        for (int f : {14, 15, 16}) {
            setByte(SettingIndex::Function, f);
            mainView()->bookmarks()->saveBookmark();
        }
        // Opens the question, checks that the three bookmarks are still there and clicks the
        // button at the given position: 0 deletes, 1 cancels. clearBookmarkList() returns while
        // the question is still open, otherwise this function could not answer it.
        const auto askAndAnswer = [this](int button) {
            mainView()->bookmarks()->clearBookmarkList();
            QMessageBox* box = nullptr;
            QVERIFY(QTest::qWaitFor([&] { return (box = openAlert()) != nullptr; }));
            QCOMPARE(app_.workspace().bookmarks().count(), 3u);  // nothing gone while it asks
            box->buttons().at(button)->click();
        };
        askAndAnswer(1);  // cancel
        QTRY_VERIFY(!openAlert());
        QCOMPARE(app_.workspace().bookmarks().count(), 3u);
        askAndAnswer(0);
        QTRY_COMPARE(app_.workspace().bookmarks().count(), 0u);
        // One undo brings back all three bookmarks. It writes the preferences as well: the short
        // list there holds two again, the most it has room for.
        app_.workspace().undo();
        QCOMPARE(app_.workspace().bookmarks().count(), 3u);
        QCOMPARE(Preferences().bookmarkList(2, 100, 0, 1, 0).count(), 2u);
    }

    void theStoredListMovesIntoTheLibraryAndAnOlderMirevosAdditionsFollow() {
        // Sets the function and returns the code of the resulting pattern. The other settings stay
        // the same between the calls, so the three codes differ by the function alone.
        const auto code = [this](int f) {
            setByte(SettingIndex::Function, f);
            return PatternCodes::encode(settings());
        };
        const std::string a = code(8), b = code(9), c = code(10);
        // Writes a list of at most two bookmarks straight into the preferences and bypasses the
        // library, as a program that knows nothing of the library would. The code serves as the
        // displayed name too, and no thumbnail is given.
        const auto storeOlderList = [](const std::vector<std::string>& codes) {
            BookmarkList list(2, 100, 0, 1, 0);
            for (const auto& each : codes) list.append(Bookmark(each, 0, 1, 0, nullptr, each));
            Preferences().setBookmarkList(list);
        };
        // The order matters: the old window is gone before the store is exchanged, and the new one
        // opens on the fresh backend. The stored list and the library are brought together while
        // the new window's workspace is set up.
        const auto reopen = [this] {
            closeWindow();
            PreferenceStore::setDefaultsStore(
                std::make_unique<IniPreferenceBackend>(storePath_.toStdString()));
            openWindow();
        };
        const auto codesNow = [this] {
            std::vector<std::string> out;
            for (const auto& item : app_.workspace().bookmarks().bookmarkItemArray())
                out.push_back(item.magicCodeString());
            return out;
        };

        // First start: no library yet, the stored two move in.
        const QString library = QString::fromStdString(BookmarkLibraryFile::defaultFilePath());
        QFile::remove(library);
        storeOlderList({a, b});
        reopen();
        QCOMPARE(codesNow(), (std::vector<std::string>{a, b}));
        QVERIFY(QFile::exists(library));

        // An older Mirevo ran meanwhile and bookmarked c (its list holds two, b fell off).
        storeOlderList({c, a});
        reopen();
        // The library held a and b, the stored list c and a. The new c goes to the front, a is not
        // doubled, and b stays although the stored list lacks it, because dropping out of a list
        // of two does not count as a deletion.
        QCOMPARE(codesNow(), (std::vector<std::string>{c, a, b}));

        // Emptied here, it is empty for an older Mirevo too.
        app_.workspace().clearBookmarks();
        QCOMPARE(Preferences().bookmarkList(2, 100, 0, 1, 0).count(), 0u);

        // A library that cannot be read is moved aside, not written over.
        QFile::remove(library);
        QFile file(library);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // One byte over the limit is enough to have the file refused. Growing it with resize()
        // avoids writing the contents out.
        QVERIFY(file.resize(BookmarkLibraryFile::kMaxFileBytes + 1));
        file.close();
        reopen();
        QVERIFY(QFile::exists(library + QStringLiteral(".unread")));
        QFile::remove(library + QStringLiteral(".unread"));
    }

    void thePromptSharesTheListAndLoadsIntoTheWindow() {
        setByte(SettingIndex::Function, 12);
        mainView()->bookmarks()->saveBookmark();
        setByte(SettingIndex::Function, 30);
        mainView()->bookmarks()->saveBookmark();
        QTest::mouseClick(app_.part<QToolButton>("bookmarksButton"), Qt::LeftButton);
        QPointer<BookmarkPopover> prompt = mainView()->bookmarks()->bookmarkPrompt();
        // A QPointer, because the prompt deletes itself once a bookmark is loaded; the wait
        // further down relies on the pointer turning null.
        QVERIFY(prompt && QTest::qWaitForWindowExposed(prompt));
        QCOMPARE(prompt->popoverID(), Popover::kBookmarksId);
        QCOMPARE(prompt->bookmarkCount(), 2);
        const QString dir = qEnvironmentVariable("MIREVO_SCREENSHOT_DIR");
        // The newest bookmark is at 0, so item 1 is function 12. Clearing it leaves function 30
        // alone at position 0, and that is the value expected after loading.
        prompt->bookmarksCollectionView()->item(1)->setSelected(true);
        if (!dir.isEmpty()) prompt->grab().save(dir + "/bookmark-prompt-window.png");

        // Removing here is seen by the window at once.
        prompt->clearSelected();
        QCOMPARE(app_.workspace().bookmarks().count(), 1u);

        // Counted before loading, so that the last wait is met by a fade-in that the loaded
        // pattern caused and not by an earlier one.
        const int fades = app_.fadeIns();
        prompt->bookmarksCollectionView()->item(0)->setSelected(true);
        prompt->loadSelected();
        QCOMPARE(settings().byteValue(SettingIndex::Function), 30);
        QTRY_VERIFY(!prompt);
        QTRY_VERIFY_WITH_TIMEOUT(app_.fadeIns() > fades, 20000);
    }

    // ---- saving ----

    void savePanelMessageAndProposedName_data() {
        QTest::addColumn<int>("fileType");
        QTest::addColumn<int>("transparency");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("message");
        QTest::newRow("png opaque") << 0 << 0 << 600 << "Save image as a 600x600 png file";
        QTest::newRow("png transparent")
            << 0 << 1 << 600 << "Save image as a 600x600 png file (with transparency)";
        QTest::newRow("jpeg opaque") << 1 << 0 << 600 << "Save image as a 600x600 jpg file";
        QTest::newRow("jpeg transparent") << 1 << 1 << 600 << "Save image as a 600x600 jpg file";
        QTest::newRow("smaller png")
            << 0 << 1 << 250 << "Save image as a 250x250 png file (with transparency)";
    }
    void savePanelMessageAndProposedName() {
        QFETCH(int, fileType);
        QFETCH(int, transparency);
        QFETCH(int, size);
        QFETCH(QString, message);
        Preferences().setFileType(fileType);
        Preferences().setImagePixelSize(size);
        setByte(SettingIndex::Transparency, transparency);
        QString asked, askedExt, askedName;
        // Capturing by reference works here because saveImage() calls the chooser before it
        // returns; the comparisons directly below depend on that too. The empty answer stands for
        // a cancelled panel, so the busy label must stay hidden.
        mainView()->pictures()->setSaveDialogChooser(
            [&](const QString& m, const QString& e, const QString& n) {
                asked = m;
                askedExt = e;
                askedName = n;
                return QString();  // cancelled: nothing happens
            });
        mainView()->pictures()->saveImage();
        QCOMPARE(asked, message);
        QCOMPARE(askedExt, fileType == 1 ? QStringLiteral("jpg") : QStringLiteral("png"));
        QCOMPARE(askedName, app_.workspace().fileNameStem());
        QVERIFY(!app_.preview()->busyLabel()->isVisible());

        Preferences().setFileNamePrefix(std::string("mine-"));
        QCOMPARE(app_.workspace().proposedFileName(), "mine-" + app_.workspace().functionKeyName());
    }

    // Here the chooser hands over a bare path, and a name without an extension becomes a PNG even
    // when JPEG is the preferred type. A trailing dot is completed and not doubled, so "dot."
    // gives "dot.png". Known extensions are recognised in either case and keep their spelling.
    void theChosenNameDecidesTheFormat_data() {
        QTest::addColumn<int>("fileType");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("written");
        QTest::addColumn<bool>("jpeg");
        QTest::newRow("no extension, JPEG preferred") << 1 << "plain"
                                                      << "plain.png" << false;
        QTest::newRow("no extension, PNG preferred") << 0 << "other"
                                                     << "other.png" << false;
        QTest::newRow("trailing dot") << 0 << "dot."
                                      << "dot.png" << false;
        QTest::newRow("png") << 1 << "a.png"
                             << "a.png" << false;
        QTest::newRow("jpg") << 0 << "b.jpg"
                             << "b.jpg" << true;
        QTest::newRow("upper-case JPG") << 0 << "c.JPG"
                                        << "c.JPG" << true;
        QTest::newRow("jpeg") << 0 << "d.jpeg"
                              << "d.jpeg" << true;
    }
    void theChosenNameDecidesTheFormat() {
        QFETCH(int, fileType);
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        QFETCH(bool, jpeg);
        Preferences().setFileType(fileType);
        Preferences().setImagePixelSize(200);
        QTemporaryDir out;
        const QString path = out.filePath(written);
        mainView()->pictures()->setSaveDialogChooser(
            [&](const QString&, const QString&, const QString&) { return out.filePath(chosen); });
        mainView()->pictures()->saveImage();
        // Busy from the confirmation until the file is written.
        QVERIFY(app_.preview()->busyLabel()->isVisible());
        QVERIFY(!app_.preview()->container()->isVisible());
        QTRY_VERIFY(!app_.preview()->busyLabel()->isVisible());
        QVERIFY(app_.preview()->container()->isVisible());
        QVERIFY2(QFile::exists(path), qPrintable(path));
        // Exactly one file: neither a leftover from writing nor a second file under the name as it
        // was typed.
        QCOMPARE(QDir(out.path()).entryList(QDir::Files).size(), 1);
        // The first bytes are checked and not the extension, so a PNG written under a .jpg name
        // would fail.
        QCOMPARE(jpeg ? isJPEG(path) : isPNG(path), true);
        QCOMPARE(QImageReader(path).size(), QSize(200, 200));
        QVERIFY(!openAlert());
    }

    void picturesGoOutAtTheChosenSize_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("written");
        QTest::newRow("wide") << QSize(1500, 40) << "wide.png" << true;
        // Past the bitmap's limit a PNG still goes out, a band at a time.
        QTest::newRow("long PNG") << QSize(12000, 3) << "long.png" << true;
        // 12000 pixels is over the limit of 10000 that the alert names. A PNG of the same size
        // still goes out, so the limit concerns the side of a JPEG and not the number of pixels,
        // which at 12000 by 3 is just 36000.
        QTest::newRow("long JPEG") << QSize(12000, 3) << "long.jpg" << false;
    }
    void picturesGoOutAtTheChosenSize() {
        QFETCH(QSize, size);
        QFETCH(QString, name);
        QFETCH(bool, written);
        Preferences().setImagePixelSize(200);
        QTemporaryDir out;
        PictureCommands* pictures = mainView()->pictures();
        // A size set here takes precedence over the 200 stored as the preferred size. Handing over
        // an empty QSize at the end lifts it again, and exportSize() falls back to 200 by 200.
        pictures->setExportSize(size);
        saveVia(out.filePath(name));
        QCOMPARE(QFile::exists(out.filePath(name)), written);
        if (written) {
            QCOMPARE(QImageReader(out.filePath(name)).size(), size);
            QVERIFY(!openAlert());
        } else {
            QMessageBox* box = nullptr;
            QTRY_VERIFY((box = openAlert()) != nullptr);
            // The two texts are joined because the number may stand in either of them.
            const QString said = box->text() + u' ' + box->informativeText();
            QVERIFY2(said.contains(QStringLiteral("10000")), qPrintable(said));
            box->close();
            QTRY_VERIFY(!openAlert());
        }
        pictures->setExportSize(QSize());
        QCOMPARE(pictures->exportSize(), QSize(200, 200));
    }

    void aCancelledSaveWritesNothingAndSaysNothing() {
        QTemporaryDir out;
        const QString path = out.filePath(QStringLiteral("huge.png"));
        PictureCommands* pictures = mainView()->pictures();
        // 400 million pixels take long enough to render that the save is still under way when it
        // is cancelled. With a small picture the file could be finished first.
        pictures->setExportSize(QSize(20000, 20000));
        pictures->setSaveDialogChooser(
            [path](const QString&, const QString&, const QString&) { return path; });
        pictures->saveImage();
        QVERIFY(pictures->saveTask());
        QVERIFY(pictures->saveProgress());
        // The window keeps answering while the picture renders.
        QCoreApplication::processEvents();
        // Stands for a press on the progress window's Cancel button. The task ends a little later
        // and not within this call, hence the waits that follow.
        emit pictures->saveProgress()->canceled();
        QTRY_VERIFY_WITH_TIMEOUT(!pictures->saveTask(), 20000);
        QTRY_VERIFY(!app_.preview()->busyLabel()->isVisible());
        QVERIFY(!QFile::exists(path));
        // Hidden files are listed as well, since a partly written file with a leading dot would
        // otherwise go unnoticed.
        QVERIFY(QDir(out.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
        QVERIFY(!openAlert());
        pictures->setExportSize(QSize());
    }

    // The units are 0 for pixels, 1 for centimetres, 2 for millimetres and 3 for inches. Lengths
    // are converted to inches, multiplied by the resolution and brought to a whole number: 20 /
    // 2.54 * 300 is 2362.2 and gives 2362, and 8.5 * 72 gives 612. For pixels the resolution plays
    // no part.
    void printSizesBecomePixelsAsOnTheCommandLine_data() {
        QTest::addColumn<double>("length");
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("dpi");
        QTest::addColumn<int>("pixels");
        QTest::newRow("pixels") << 1200.0 << 0 << 300 << 1200;
        QTest::newRow("20cm") << 20.0 << 1 << 300 << 2362;
        QTest::newRow("210mm") << 210.0 << 2 << 300 << 2480;
        QTest::newRow("8.5in") << 8.5 << 3 << 300 << 2550;
        QTest::newRow("8.5in at 72") << 8.5 << 3 << 72 << 612;
    }
    void printSizesBecomePixelsAsOnTheCommandLine() {
        QFETCH(double, length);
        QFETCH(int, unit);
        QFETCH(int, dpi);
        QFETCH(int, pixels);
        QCOMPARE(PictureSizeEditor::pixelsFor(length, unit, dpi), pixels);
    }

    void theSavePanelOffersTheSize() {
        Preferences().setImagePixelSize(300);
        PictureCommands* pictures = mainView()->pictures();
        // An empty chooser brings back the real file dialog, which the size editor is part of.
        pictures->setSaveDialogChooser({});
        pictures->saveImage();
        QPointer<QFileDialog> panel;
        QTRY_VERIFY((panel = pictures->saveDialog()) != nullptr);
        auto* editor = panel->findChild<PictureSizeEditor*>();
        QVERIFY(editor);
        QCOMPARE(editor->pixelSize(), QSize(300, 300));
        QCOMPARE(editor->maximumSide(), 20000);
        editor->setPixelSize(QSize(800, 450));
        // The editor passes its size on at once, without waiting for the panel to be accepted, and
        // the title follows it.
        QCOMPARE(pictures->exportSize(), QSize(800, 450));
        QVERIFY2(panel->windowTitle().contains(QStringLiteral("800x450")),
                 qPrintable(panel->windowTitle()));
        // The same picture in centimetres at 300 dpi, and back.
        editor->setUnit(1);
        // Changing the unit changes how the size is shown, not the picture. 800 pixels at 300 dots
        // per inch are about 6.77 cm, and a length rounded for display must not come back as 799
        // or 801. A resolution of 0 means that the size is given in pixels.
        QCOMPARE(pictures->exportDotsPerInch(), 300);
        QCOMPARE(editor->pixelSize(), QSize(800, 450));
        editor->setUnit(0);
        QCOMPARE(pictures->exportDotsPerInch(), 0);
        panel->reject();
        QTRY_VERIFY(!panel);
        pictures->setExportSize(QSize());
    }

    void anAddedExtensionNeverReplacesAFileThePanelDidNotAskAbout() {
        Preferences().setFileType(0);
        Preferences().setImagePixelSize(100);
        QTemporaryDir out;
        for (const char* name : {"dot.png", "bare.png"}) {
            QFile existing(out.filePath(name));
            QVERIFY(existing.open(QIODevice::WriteOnly));
            existing.write("keep me");
        }
        // The panel could ask about "dot." or "bare" but not about the names that result once .png
        // is added. As those are taken, the writer moves on to "dot 2.png" and "bare 2.png" and
        // leaves the files made above as they were.
        for (const char* chosen : {"dot.", "bare"}) {
            mainView()->pictures()->setSaveDialogChooser(
                [&](const QString&, const QString&, const QString&) {
                    return out.filePath(chosen);
                });
            mainView()->pictures()->saveImage();
            // Waits for the first save to finish before the second one starts.
            QTRY_VERIFY(!app_.preview()->busyLabel()->isVisible());
        }
        for (const char* name : {"dot.png", "bare.png"}) {
            QFile kept(out.filePath(name));
            QVERIFY(kept.open(QIODevice::ReadOnly));
            QCOMPARE(kept.readAll(), QByteArray("keep me"));
        }
        QVERIFY(isPNG(out.filePath("dot 2.png")));
        QVERIFY(isPNG(out.filePath("bare 2.png")));
        QVERIFY(!openAlert());
    }

    void theRealSavePanelAsksAndAgreesWithTheWriter_data() {
        QTest::addColumn<int>("fileType");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        QTest::addColumn<bool>("jpeg");
        QTest::newRow("png, bare name") << 0 << "bare"
                                        << "bare.png" << false;
        // Gives bare.jpg, although the same name from a chooser becomes a PNG. The real panel adds
        // its default suffix, which follows the preferred type, before the writer sees the name.
        QTest::newRow("jpeg, bare name") << 1 << "bare"
                                         << "bare.jpg" << true;
        QTest::newRow("jpeg, upper-case JPEG") << 1 << "up.JPEG"
                                               << "up.JPEG" << true;
    }
    void theRealSavePanelAsksAndAgreesWithTheWriter() {
        QFETCH(int, fileType);
        QFETCH(QString, typed);
        QFETCH(QString, written);
        QFETCH(bool, jpeg);
        Preferences().setFileType(fileType);
        Preferences().setImagePixelSize(100);
        mainView()->pictures()->setSaveDialogChooser({});
        mainView()->pictures()->saveImage();
        QPointer<QFileDialog> panel = mainView()->pictures()->saveDialog();
        QVERIFY(panel && panel->isVisible());
        QCOMPARE(panel->windowModality(), Qt::WindowModal);
        QCOMPARE(panel->acceptMode(), QFileDialog::AcceptSave);
        QCOMPARE(panel->windowTitle(), mainView()->pictures()->saveDialogMessage());
        QCOMPARE(panel->defaultSuffix(),
                 fileType == 1 ? QStringLiteral("jpg") : QStringLiteral("png"));
        QVERIFY(!app_.preview()->busyLabel()->isVisible());  // not busy before a confirmation
        // value(0) gives an empty string when nothing is selected, so the check fails with a
        // message instead of reading past the end of the list.
        QVERIFY2(panel->selectedFiles().value(0).contains(app_.workspace().proposedFileName()),
                 qPrintable(panel->selectedFiles().value(0)));
        if (const QString shots = qEnvironmentVariable("MIREVO_SCREENSHOT_DIR"); !shots.isEmpty())
            panel->grab().save(shots + "/save-panel.png");

        QTemporaryDir out;
        panel->setDirectory(out.path());
        panel->selectFile(out.filePath(typed));
        // accept() is protected in QFileDialog but public in QDialog, hence the cast. The call is
        // virtual and still runs the file dialog's own version, which completes the name and emits
        // the chosen file.
        static_cast<QDialog*>(panel.data())->accept();  // as the Save button does
        QTRY_VERIFY(!panel);
        QTRY_VERIFY(!app_.preview()->busyLabel()->isVisible());
        const QString path = out.filePath(written);
        QVERIFY2(QFile::exists(path), qPrintable(QDir(out.path()).entryList().join(',')));
        QCOMPARE(jpeg ? isJPEG(path) : isPNG(path), true);
    }

    // The panel opens where the last picture went; a failed write does not move it, and a
    // folder that is gone falls back to Pictures, then home.
    void theSavePanelOpensInTheFolderLastSavedInto() {
        const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
        // Makes sure that the folder lies in the temporary home before the end of this test
        // removes it with everything in it.
        QVERIFY(pictures.startsWith(app_.homePath()));
        QVERIFY(QDir().mkpath(pictures));
        PictureCommands* commands = mainView()->pictures();
        QCOMPARE(commands->saveDialogFolder(), pictures);

        Preferences().setImagePixelSize(100);
        const QString folder = dir("chosen folder");
        QVERIFY(QDir().mkpath(folder));
        saveVia(folder + "/first.png");
        // The folder is remembered without the file name, and it is the write that succeeded which
        // put it there.
        QCOMPARE(QString::fromStdString(Preferences().lastSaveFolder()), folder);
        QCOMPARE(commands->saveDialogFolder(), folder);
        commands->setSaveDialogChooser({});
        commands->saveImage();
        QPointer<QFileDialog> panel = commands->saveDialog();
        QVERIFY(panel);
        QCOMPARE(panel->directory().absolutePath(), folder);
        panel->reject();
        QTRY_VERIFY(!panel);

        QFile blocker(dir("plain file"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // The parent of this path is a plain file, so the write must fail. The folder remembered
        // from first.png has to survive that.
        saveVia(dir("plain file/second.png"));
        QTRY_VERIFY(openAlert());
        openAlert()->close();
        QCOMPARE(commands->saveDialogFolder(), folder);

        // Takes the candidates away one by one: without the remembered folder the panel falls back
        // to Pictures, and without Pictures to the home folder.
        QVERIFY(QDir(folder).removeRecursively());
        QCOMPARE(commands->saveDialogFolder(), pictures);
        QVERIFY(QDir(pictures).removeRecursively());
        QCOMPARE(commands->saveDialogFolder(), QDir::homePath());
    }

    // After a save the status bar names the file, home written as "~".
    void aSaveSaysWhereThePictureWent() {
        Preferences().setImagePixelSize(100);
        QStatusBar* status = window()->statusBar();
        QVERIFY(status->isVisible());
        const QString saved = LocalizedStrings::format("kSavedTo_FMT", {"~/panel/shown.png"});
        // A text that could not be looked up would come out as its key on both sides and make the
        // comparison pass, so the translated text must not begin like the key.
        QVERIFY(!saved.startsWith(QLatin1String("kSaved")));
        QVERIFY(QDir().mkpath(dir("panel")));
        saveVia(dir("panel/shown.png"));
        QCOMPARE(status->currentMessage(), saved);

        // Save to Pictures Folder, from the share menu.
        status->clearMessage();
        // The share menu opens on the press and not on a full click. The release is sent once the
        // menu is up, so that the button does not stay pressed.
        QTest::mousePress(app_.part<QToolButton>("shareButton"), Qt::LeftButton);
        QTRY_VERIFY(mainView()->pictures()->shareMenu() &&
                    mainView()->pictures()->shareMenu()->isVisible());
        QTest::mouseRelease(app_.part<QToolButton>("shareButton"), Qt::LeftButton);
        QMenu* menu = mainView()->pictures()->shareMenu();
        menu->findChild<QAction*>("shareSaveToPictures")->trigger();
        menu->close();
        const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
        // QDir::Time sorts by modification time with the latest first, so files[0] is the picture
        // just saved.
        const QStringList files = QDir(pictures).entryList(QDir::Files, QDir::Time);
        QVERIFY(!files.isEmpty());
        const QString relative = QDir(app_.homePath()).relativeFilePath(pictures + "/" + files[0]);
        QCOMPARE(status->currentMessage(),
                 LocalizedStrings::format("kSavedTo_FMT", {"~/" + relative}));
        QVERIFY(!openAlert());
        QVERIFY(QDir(pictures).removeRecursively());  // the share menu's test counts its files
    }

    void theSavePanelOffersEveryFormatThePreferredFirst() {
        Preferences().setFileType(1);
        mainView()->pictures()->setSaveDialogChooser({});
        mainView()->pictures()->saveImage();
        QPointer<QFileDialog> panel = mainView()->pictures()->saveDialog();
        QVERIFY(panel);
        const QStringList filters = panel->nameFilters();
        QCOMPARE(filters.size(), 4);
        QVERIFY(filters[0].startsWith(QLatin1String("JPEG image")));
        QVERIFY(filters.join(' ').contains(QLatin1String("*.webp")));
        QVERIFY(filters.join(' ').contains(QLatin1String("*.tiff")));
        panel->selectNameFilter(filters[3]);
        // Selecting a filter from code does not emit this signal, which normally comes from the
        // user's choice in the list. The panel's suffix follows the signal, so the test sends it.
        emit panel->filterSelected(filters[3]);
        QCOMPARE(panel->defaultSuffix(), QStringLiteral("tif"));
        panel->reject();
    }

    void aSavedPictureGivesItsPatternBackWhenOpenedOrDropped() {
        setByte(SettingIndex::Function, 17);
        setByte(SettingIndex::Amplitude, 80);
        const QString code = app_.workspace().magicCode();
        QTemporaryDir out;
        // For each format the code goes out with the file and comes back from it. The reset in
        // between matters: without it the pattern would match even if opening did nothing.
        for (const char* name : {"back.png", "back.webp", "back.tiff", "back.jpg"}) {
            const QString path = out.filePath(name);
            saveVia(path);
            QVERIFY2(QFile::exists(path), name);
            settings().resetAll();
            QVERIFY(app_.workspace().magicCode() != code);
            QVERIFY(openAndWait(path));
            QCOMPARE(app_.workspace().magicCode(), code);
            QVERIFY(!openAlert());
        }

        // Dropped on the window, the same picture does the same after the drop returns.
        settings().resetAll();
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(out.filePath("back.png"))});
        // A drop is accepted only after the drag has entered, so both events are sent in the order
        // in which a real drag delivers them. They go directly to the view, and the MIME data on
        // the stack outlives both calls.
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(mainView(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(mainView(), &drop);
        QVERIFY(drop.isAccepted());
        // The handler only starts the reading, so the code is not there yet when sendEvent()
        // returns.
        QTRY_COMPARE(app_.workspace().magicCode(), code);
    }

    void aPictureWithoutACodeAlertsAndKeepsThePattern() {
        setByte(SettingIndex::Function, 17);
        const QString code = app_.workspace().magicCode();
        QTemporaryDir out;
        const QString plain = out.filePath("plain.png");
        QImage(8, 8, QImage::Format_RGB32).save(plain);
        const QString text = out.filePath("text.png");
        QFile f(text);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("no picture");
        f.close();
        // Three different failures with one expected outcome: a real picture that carries no code,
        // a text that is merely named .png, and a path that does not exist. Which of the box's
        // texts names the file may differ, so three of them are searched.
        for (const QString& path : {plain, text, out.filePath("missing.png")}) {
            QVERIFY(!openAndWait(path));
            QMessageBox* box = openAlert();
            QVERIFY2(box, qPrintable(path));
            QCOMPARE(box->text(), LocalizedStrings::text(PictureCommands::kOpenPictureFailedTitle));
            QVERIFY(box->informativeText().contains(QFileInfo(path).fileName()) ||
                    box->text().contains(QFileInfo(path).fileName()) ||
                    box->detailedText().contains(QFileInfo(path).fileName()));
            box->close();
            QCOMPARE(app_.workspace().magicCode(), code);
        }
    }

    // Reading happens off the main thread: the call returns at once, and a cancelled read
    // neither alerts nor changes the pattern.
    void openingAPictureCanBeCancelled() {
        setByte(SettingIndex::Function, 17);
        const QString code = app_.workspace().magicCode();
        QTemporaryDir out;
        const QString path = out.filePath("code.png");
        saveVia(path);
        settings().resetAll();
        // Remembered so that a cancelled read can be told from a finished one: after Escape the
        // pattern must still be the reset one and not the one in the file.
        const QString reset = app_.workspace().magicCode();
        PictureCommands* pictures = mainView()->pictures();
        QSignalSpy opened(pictures, &PictureCommands::pictureOpened);
        // A slow save shows its progress window, which may keep the focus after it closes;
        // Escape is the main window's shortcut.
        window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window()));
        pictures->openPictureFile(path);
        QVERIFY(pictures->pictureOpener()->isReading());
        QTest::keyClick(window(), Qt::Key_Escape);
        QVERIFY(!pictures->pictureOpener()->isReading());
        // Leaves time for a late result. The reader may have finished just before the cancel and
        // its answer may still be queued; it has to be dropped and not applied.
        QTest::qWait(200);
        QCOMPARE(opened.count(), 0);
        QVERIFY(!openAlert());
        QCOMPARE(app_.workspace().magicCode(), reset);
        QVERIFY(!QGuiApplication::overrideCursor());
        // A later read is answered as usual.
        QVERIFY(openAndWait(path));
        QCOMPARE(app_.workspace().magicCode(), code);
    }

    // A folder holding a FIFO, and a typed "/proc/": the panel lists them without opening any
    // file. A reader on the FIFO is seen from a helper thread, which then lets it go (EOF), so a
    // fault fails here instead of hanging.
    void theSavePanelNeverOpensWhatItLists() {
        QTemporaryDir folder;
        const QByteArray fifo = folder.filePath(QStringLiteral("stream.png")).toLocal8Bit();
        QVERIFY(::mkfifo(fifo.constData(), 0600) == 0);
        // The destructor stops and joins the thread on every way out, also when a failed check
        // returns early; a std::thread destroyed while still joinable would end the program. The
        // path is declared before the watcher and is therefore destroyed after the thread has
        // ended.
        struct Watcher {
            std::atomic<bool> stop{false};
            std::atomic<bool> opened{false};
            std::thread thread;
            ~Watcher() {
                stop = true;
                thread.join();
            }
        } watcher;
        watcher.thread = std::thread([&watcher, &fifo] {
            while (!watcher.stop) {
                // Opening a FIFO for writing without blocking fails as long as nobody has it open
                // for reading, which makes it a probe for readers. If it succeeds, closing it
                // again gives the reader an end of file, so a blocked reader comes free.
                const int fd = ::open(fifo.constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) {  // only succeeds while someone has it open for reading
                    watcher.opened = true;
                    ::close(fd);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
        mainView()->pictures()->setSaveDialogChooser({});
        mainView()->pictures()->saveImage();
        QPointer<QFileDialog> panel = mainView()->pictures()->saveDialog();
        QVERIFY(panel && panel->isVisible());
        panel->setDirectory(folder.path());
        // Gives the panel time to list the folder and ask for icons or previews. At one probe
        // about every 20 ms this makes some 75 probes, so a reader that blocks on the FIFO is
        // caught.
        QTest::qWait(1500);
        QVERIFY(!watcher.opened);
        auto* name = panel->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        name->clear();
        QTest::keyClicks(name, QStringLiteral("/proc/"));
        QTest::qWait(1500);
        // A panel stuck on an entry under /proc would not return to the event loop. The zero timer
        // fires only if the loop is still being served.
        bool turned = false;  // the event loop still runs
        QTimer::singleShot(0, this, [&turned] { turned = true; });
        QTRY_VERIFY(turned);
        panel->reject();
        QTRY_VERIFY(!panel);
    }

    void aFailedWriteAlertsAndTheApplicationGoesOn() {
        // A folder that is a plain file cannot be written into, whoever runs the test.
        QFile blocker(dir("not-a-folder"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const QString bad = dir("not-a-folder/picture.png");
        saveVia(bad);
        QMessageBox* box = nullptr;
        QTRY_VERIFY((box = openAlert()) != nullptr);
        QCOMPARE(box->icon(), QMessageBox::Critical);
        QCOMPARE(box->text(), QStringLiteral("Could not write file"));
        // The text names the file by itself and then the whole path, so the user can see both what
        // failed and where it was meant to go.
        QCOMPARE(box->informativeText(),
                 QStringLiteral("There was a problem writing the file 'picture.png' to the chosen "
                                "file path:\n%1\n\nPlease choose a different destination folder "
                                "and try again.")
                     .arg(bad));
        QCOMPARE(box->buttons().size(), 1);
        QCOMPARE(box->buttons().first()->text(), QStringLiteral("OK"));
        QVERIFY(app_.preview()->container()->isVisible());
        box->buttons().first()->click();
        QTRY_VERIFY(!openAlert());

        // A second save through the same window shows that the failure left nothing behind that
        // blocks the command.
        const QString good = dir("after-failure.png");
        saveVia(good);
        QVERIFY(isPNG(good));
        QVERIFY(!openAlert());
    }

    void theDevelopmentCommandWritesIntoItsFolder() {
        // The folder is not created here, so the command has to make it. It asks for no name and
        // has finished writing when it returns, which is why the file is checked without waiting.
        const QString folder = dir("dev-pictures");
        PreferenceStore::setString(folder.toStdString(),
                                   PictureCommands::kDevelopmentImageFolderKey);
        Preferences().setImagePixelSize(100);
        mainView()->pictures()->saveCurrentImageToUniqueFile();
        const QString path = folder + "/-mv_" + app_.workspace().functionKeyName() + ".png";
        QVERIFY2(isPNG(path), qPrintable(path));
        QCOMPARE(QImageReader(path).size(), QSize(100, 100));
    }

    // ---- clipboard and sharing ----

    void theSharedTextIsFormattedExactly() {
        Preferences().setImagePixelSize(300);
        // The three-argument form of arg() fills the placeholders in one pass, so a percent sign
        // in one of the inserted texts is not taken for a placeholder. The description is added
        // after that for the same reason.
        const QString expected =
            QStringLiteral(
                "This %1 was made with %2 1.0.0 <%3> with these settings:\nImageSize:300x300\n")
                .arg(LocalizedStrings::text("kstrCreatedItemName"),
                     app_.controller()->appNameString(),
                     LocalizedStrings::text("kAppProductPageURL")) +
            app_.workspace().fullDescription(QStringLiteral("\t"));
        QCOMPARE(mainView()->pictures()->sharedStringTextPrompt(), expected);
        QVERIFY(expected.contains(QLatin1Char('\t')));

        mainView()->pictures()->copyInfoText();
        const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
        QCOMPARE(mime->text(), expected);
        QVERIFY(!mime->hasImage());
    }

    void copyPicturePutsPictureAndTextInOneEntry() {
        Preferences().setImagePixelSize(150);
        // Something else is put on the clipboard first, so that a copy that did nothing cannot
        // pass with what an earlier test left there.
        QGuiApplication::clipboard()->setText(QStringLiteral("old"));
        mainView()->pictures()->copyImage();
        const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
        QVERIFY(mime->hasImage());
        QCOMPARE(qvariant_cast<QImage>(mime->imageData()).size(), QSize(150, 150));
        QCOMPARE(mime->text(), mainView()->pictures()->sharedStringTextPrompt());
        // Picture first, then text.
        const QStringList formats = mime->formats();
        // Programs that take the first format they understand get the picture and not its
        // description.
        QVERIFY(formats.indexOf(QStringLiteral("application/x-qt-image")) <
                formats.indexOf(QStringLiteral("text/plain")));
    }

    // Paste takes the code however it comes, as one undo step; anything else alerts and
    // leaves the pattern alone.
    void pasteTakesACodeOrAMirevoPicture() {
        setByte(SettingIndex::Function, 23);
        setByte(SettingIndex::Amplitude, 61);
        const QString code = app_.workspace().magicCode();
        QTemporaryDir out;
        const QString saved = out.filePath("pasted.png");
        saveVia(saved);
        QFile file(saved);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray savedBytes = file.readAll();
        mainView()->pictures()->copyImage();
        // The image is taken out now because the loops below replace the clipboard's contents and
        // with them the data this one came from.
        const QImage copied =
            qvariant_cast<QImage>(QGuiApplication::clipboard()->mimeData()->imageData());

        using Fill = std::function<void(QMimeData&)>;
        const QList<std::pair<const char*, Fill>> holding = {
            {"the bare code", [&](QMimeData& m) { m.setText(QStringLiteral("  %1\n").arg(code)); }},
            {"a link",
             [&](QMimeData& m) {
                 m.setText(QStringLiteral("https://example.org/mirevo/#%1").arg(code));
             }},
            {"a note",
             [&](QMimeData& m) {
                 m.setText(QStringLiteral("try this one (MagicCode: %1), nice").arg(code));
             }},
            {"our own copied picture", [&](QMimeData& m) { m.setImageData(copied); }},
            {"a saved PNG's bytes",
             [&](QMimeData& m) { m.setData(QStringLiteral("image/png"), savedBytes); }},
            {"a copied file", [&](QMimeData& m) { m.setUrls({QUrl::fromLocalFile(saved)}); }},
        };
        for (const auto& [what, fill] : holding) {
            settings().resetAll();
            // resetAll() changes the settings without the workspace noticing. Reporting it makes
            // the reset a step of its own, so the single undo after pasting leads back to the
            // reset pattern and no further.
            app_.workspace().changed(PatternWorkspace::Change::Replaced, QStringLiteral("Reset"));
            const QString before = app_.workspace().magicCode();
            QVERIFY(before != code);
            // Allocated on the heap because the clipboard takes ownership and deletes it when the
            // next contents arrive.
            auto* mime = new QMimeData;
            fill(*mime);
            QGuiApplication::clipboard()->setMimeData(mime);
            window()->mainMenu()->pasteAction()->trigger();
            // Waits, since the copied file is read outside this call. The direct cases are
            // normally met at the first look.
            QTRY_VERIFY2(app_.workspace().magicCode() == code, what);
            QVERIFY2(!openAlert(), what);
            app_.workspace().undo();
            QCOMPARE(app_.workspace().magicCode(), before);
        }

        QImage plain(8, 8, QImage::Format_RGB32);
        plain.fill(Qt::red);
        const QList<std::pair<const char*, Fill>> notHolding = {
            {"nothing", [](QMimeData&) {}},
            {"words", [](QMimeData& m) { m.setText(QStringLiteral("hello there")); }},
            {"a code cut short", [&](QMimeData& m) { m.setText(code.left(20)); }},
            {"a picture without a code", [&](QMimeData& m) { m.setImageData(plain); }},
            {"a PNG without a code",
             [&](QMimeData& m) {
                 QByteArray bytes;
                 QBuffer buffer(&bytes);
                 buffer.open(QIODevice::WriteOnly);
                 plain.save(&buffer, "PNG");
                 m.setData(QStringLiteral("image/png"), bytes);
             }},
        };
        for (const auto& [what, fill] : notHolding) {
            const QString before = app_.workspace().magicCode();
            // The number of steps must not change either: a refused paste that still recorded an
            // undo step would leave the user with an undo that does nothing.
            const int steps = app_.workspace().undoStack()->count();
            auto* mime = new QMimeData;
            fill(*mime);
            QGuiApplication::clipboard()->setMimeData(mime);
            window()->mainMenu()->pasteAction()->trigger();
            QMessageBox* box = openAlert();
            QVERIFY2(box, what);
            QCOMPARE(box->text(), LocalizedStrings::text(PictureCommands::kPasteFailedTitle));
            box->close();
            QCOMPARE(app_.workspace().magicCode(), before);
            QCOMPARE(app_.workspace().undoStack()->count(), steps);
        }
    }

    void theShareMenuOpensUnderTheButtonAndHandsThePictureOn() {
        Preferences().setImagePixelSize(120);
        QStringList started;
        QList<QUrl> opened;
        // Both ways out of the program are replaced, so no mail program or viewer starts during
        // the test. They record what they were given and report success, which keeps the commands
        // from treating the hand-over as failed.
        mainView()->pictures()->setProgramStarter(
            [&](const QString& program, const QStringList& args) {
                started = QStringList{program} + args;
                return true;
            });
        mainView()->pictures()->setURLOpener([&](const QUrl& url) {
            opened << url;
            return true;
        });
        QTest::mousePress(app_.part<QToolButton>("shareButton"), Qt::LeftButton);  // opens on press
        // The picture is made before the menu appears, and the busy label covers that time. The
        // menu is therefore waited for and the label has to be gone once it is there.
        QVERIFY(app_.preview()->busyLabel()->isVisible());
        QTRY_VERIFY(mainView()->pictures()->shareMenu() &&
                    mainView()->pictures()->shareMenu()->isVisible());
        QTest::mouseRelease(app_.part<QToolButton>("shareButton"), Qt::LeftButton);
        QVERIFY(!app_.preview()->busyLabel()->isVisible());
        QMenu* menu = mainView()->pictures()->shareMenu();
        const QPoint buttonBottomLeft =
            app_.part<QToolButton>("shareButton")
                ->mapToGlobal(QPoint(0, app_.part<QToolButton>("shareButton")->height()));
        // Qt keeps a menu on the screen, so near the right edge it moves left.
        const QRect screen = app_.part<QToolButton>("shareButton")->screen()->availableGeometry();
        // right() is the last column that belongs to the screen, so one is added to get its width
        // edge. On a screen from 0 to 799 with a menu 200 wide, the largest x is 600; a button at
        // 650 has its menu at 600, one at 300 keeps it at 300.
        const int expectedX = std::min(buttonBottomLeft.x(), screen.right() + 1 - menu->width());
        QCOMPARE(menu->pos(), QPoint(expectedX, buttonBottomLeft.y()));
        QCOMPARE(menu->actions().size(), 5);
        const QString dir = qEnvironmentVariable("MIREVO_SCREENSHOT_DIR");
        if (!dir.isEmpty()) {
            QVERIFY(menu->grab().save(dir + "/share-menu.png"));
            QVERIFY(window()->grab().save(dir + "/main-window.png"));
        }

        menu->findChild<QAction*>("shareCopy")->trigger();
        QVERIFY(QGuiApplication::clipboard()->mimeData()->hasImage());
        QCOMPARE(QGuiApplication::clipboard()->mimeData()->text(),
                 mainView()->pictures()->sharedStringTextPrompt());

        // Copy Link: the link base and the magic code, as text and as a link.
        Preferences().setLinkBase("file:///srv/mirevo/index.html");
        menu->findChild<QAction*>("shareCopyLink")->trigger();
        const QString link = "file:///srv/mirevo/index.html#" + app_.workspace().magicCode();
        QCOMPARE(QGuiApplication::clipboard()->mimeData()->text(), link);
        QCOMPARE(QGuiApplication::clipboard()->mimeData()->urls(), QList<QUrl>{QUrl(link)});
        // Put back by hand, because init() does not set the link base and it would stay in the
        // store for later tests.
        Preferences().setLinkBase("");

        menu->findChild<QAction*>("shareSaveToPictures")->trigger();
        menu->findChild<QAction*>("shareSaveToPictures")->trigger();
        const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
        QVERIFY(pictures.startsWith(app_.homePath()));
        const QStringList saved = QDir(pictures).entryList({QStringLiteral("*.png")}, QDir::Files);
        QCOMPARE(saved.size(), 2);  // a second save never overwrites the first

        menu->findChild<QAction*>("shareOpenInViewer")->trigger();
        QCOMPARE(opened.size(), 1);
        // The viewer is handed a real file and not the picture in memory. It lies in the cache
        // folder, so opening a picture adds nothing to Pictures.
        QVERIFY(opened[0].isLocalFile() && isPNG(opened[0].toLocalFile()));
        QVERIFY(opened[0].toLocalFile().startsWith(
            QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QLatin1Char('/')));
        QVERIFY(opened[0].toLocalFile().startsWith(app_.homePath()));

        menu->findChild<QAction*>("shareEmail")->trigger();
        QString attached;
        // The command either starts a mail program with arguments or opens a mailto link,
        // depending on the machine. If a program was started, each value follows its option in the
        // list; otherwise the link is the second URL after the one for the viewer.
        if (!started.isEmpty()) {
            QCOMPARE(started.at(started.indexOf(QStringLiteral("--body")) + 1),
                     mainView()->pictures()->sharedStringTextPrompt());
            attached = started.at(started.indexOf(QStringLiteral("--attach")) + 1);
        } else {
            QCOMPARE(opened.size(), 2);
            QCOMPARE(opened[1].scheme(), QStringLiteral("mailto"));
            const QUrlQuery query(opened[1]);
            // Fully decoded, because the line breaks and special characters of the text are
            // percent-encoded within the link.
            QCOMPARE(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded),
                     mainView()->pictures()->sharedStringTextPrompt());
            attached = query.queryItemValue(QStringLiteral("attach"), QUrl::FullyDecoded);
        }
        // Whichever way was taken, the attachment has to be an existing file with PNG contents.
        QVERIFY2(isPNG(attached), qPrintable(attached));
        QVERIFY(!openAlert());
        menu->close();
    }
};

QTEST_MAIN(TstSaving)
#include "tst_saving.moc"
