// The tiled preview: nine copies of the one bitmap at device pixels, no second render, the
// View menu action and the button sharing one stored choice.
#include <memory>

#include <QAction>
#include <QMenu>
#include <QTemporaryDir>
#include <QtTest>

#include "app/app/applicationcontroller.h"
#include "app/app/mirevoapp.h"
#include "app/common/localizedstrings.h"
#include "app/mainwindow/mainmenu.h"
#include "app/mainwindow/mainview.h"
#include "app/mainwindow/mainwindow.h"
#include "app/views/graphpaperoverlay.h"
#include "app/views/previewpane.h"
#include "app/views/previewwidget.h"
#include "app/views/tiledpreviewbutton.h"
#include "apptestfixture.h"
#include "core/document/patterndocument.h"
#include "core/model/patternsettings.h"
#include "core/prefs/preferences.h"
#include "core/prefs/preferencestore.h"
#include "core/render/bitmap.h"
#include "platform/output/bitmapimage.h"

using namespace mirevo;

namespace {
// What one copy must look like: the bitmap on screen scaled smoothly to the tile size.
QImage expectedTile(const PreviewWidget& view) {
    QImage wrapped = bitmapAsImage(const_cast<Bitmap&>(*view.bitmap()));
    return wrapped.scaled(view.tileSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_RGB32);
}

// Every copy, cut where the widget ends, equals the expected tile pixel for pixel.
bool showsNineCopies(PreviewWidget& view, QString* why) {
    QImage painted = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
    painted.setDevicePixelRatio(1.0);
    const QImage tile = expectedTile(view);
    for (int row = 0; row < PreviewWidget::kTileCount; ++row) {
        for (int column = 0; column < PreviewWidget::kTileCount; ++column) {
            const QRect cell(QPoint(column * tile.width(), row * tile.height()), tile.size());
            const QRect seen = cell.intersected(painted.rect());
            if (painted.copy(seen) != tile.copy(seen.translated(-cell.topLeft()))) {
                *why = QStringLiteral("copy %1,%2 differs").arg(row).arg(column);
                return false;
            }
        }
    }
    return true;
}
}  // namespace

class TestTiledPreview : public QObject {
    Q_OBJECT
    AppTestFixture app_;

private slots:
    void initTestCase() {
        QVERIFY(app_.setUp());
        Preferences().saveInitialValues();
    }
    void cleanupTestCase() { app_.tearDown(); }

    // Sides that divide by three and sides that do not: the copies meet without a gap and
    // only the last row and column are cut.
    void nineCopiesOfTheOneBitmap_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QSize>("tile");
        QTest::newRow("thirds") << QSize(300, 300) << QSize(100, 100);
        QTest::newRow("one over") << QSize(301, 301) << QSize(101, 101);
        QTest::newRow("two over, oblong") << QSize(302, 244) << QSize(101, 82);
    }
    void nineCopiesOfTheOneBitmap() {
        QFETCH(QSize, size);
        QFETCH(QSize, tile);
        Preferences preferences;
        PreviewWidget view(preferences);
        view.setAllowScreenScaling(true);
        view.resize(size);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        PatternDocument model;
        model.settings().setting(SettingIndex::Function)->setByteValue(5);
        view.loadSettings(model.settings());
        view.startRendering();
        QTRY_VERIFY(!view.isRendering());
        const uint64_t renders = view.startedRenderCount();

        view.setTiled(true);
        QCOMPARE(view.tileSize(), tile);
        QString why;
        QVERIFY2(showsNineCopies(view, &why), qPrintable(why));
        QCOMPARE(view.bitmap()->width(), uint64_t(size.width()));  // the bitmap stays whole

        // A new picture is tiled as soon as it is shown.
        model.settings().setting(SettingIndex::Function)->setByteValue(17);
        view.loadSettings(model.settings());
        view.requestRender();
        QTRY_VERIFY(!view.isRendering());
        QVERIFY2(showsNineCopies(view, &why), qPrintable(why));

        // Toggling costs no render, and off paints the bitmap itself again.
        view.setTiled(false);
        view.setTiled(true);
        view.setTiled(false);
        QTest::qWait(50);
        QCOMPARE(view.startedRenderCount(), renders + 1);
        QImage painted = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(painted, view.snapshot().convertToFormat(QImage::Format_RGB32));
    }

    // The menu item and the button are one action; the choice is stored and a new window
    // opens with it. The tile grid, drawn for one copy, hides while tiled.
    void theViewMenuAndTheButtonShareOneStoredChoice() {
        Preferences preferences;
        preferences.setShowTiledPreview(false);
        QVERIFY(app_.openWindow());
        MainWindow* window = app_.window();
        MainView* view = window->mainView();
        QAction* action = view->tiledPreviewAction();
        QVERIFY(action->isCheckable());
        QVERIFY(!action->isChecked());
        QVERIFY(!app_.preview()->isTiled());
        QCOMPARE(view->findChild<TiledPreviewButton*>()->defaultAction(), action);
        QVERIFY(window->mainMenu()->viewMenu()->actions().contains(action));
        QVERIFY(!view->findChild<TiledPreviewButton*>()->icon().isNull());

        app_.settings().setting(SettingIndex::TileUp)->setByteValue(2);
        app_.preview()->showOverlaysFor(app_.settings());
        QVERIFY(!app_.preview()->gridOverlay()->isHidden());

        QTest::mouseClick(view->findChild<TiledPreviewButton*>(), Qt::LeftButton);
        QVERIFY(action->isChecked());
        QVERIFY(app_.preview()->previewWidget()->isTiled());
        QVERIFY(preferences.showTiledPreview());
        QVERIFY(app_.preview()->gridOverlay()->isHidden());
        app_.preview()->showOverlaysFor(app_.settings());  // the next render
        QVERIFY(app_.preview()->gridOverlay()->isHidden());

        QVERIFY(app_.openWindow());
        view = app_.view();
        QVERIFY(view->tiledPreviewAction()->isChecked());
        QVERIFY(app_.preview()->isTiled());

        view->tiledPreviewAction()->trigger();  // as the menu item does
        QVERIFY(!app_.preview()->isTiled());
        QVERIFY(!view->findChild<TiledPreviewButton*>()->isChecked());
        QVERIFY(!preferences.showTiledPreview());
        app_.preview()->showOverlaysFor(app_.settings());
        QVERIFY(!app_.preview()->gridOverlay()->isHidden());
        QTRY_VERIFY_WITH_TIMEOUT(!app_.preview()->previewWidget()->isRendering(), 20000);
    }
};

QTEST_MAIN(TestTiledPreview)
#include "tst_tiledpreview.moc"
