// The preview on a screen at scale 2: it renders in device pixels and paints them unscaled.
#include <memory>

#include <QApplication>
#include <QTemporaryDir>
#include <QtTest>

#include "app/views/previewwidget.h"
#include "core/document/patterndocument.h"
#include "core/prefs/preferences.h"
#include "core/prefs/preferencestore.h"
#include "core/render/bitmap.h"

using namespace mirevo;

class TestHiDpi : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> home_;

private slots:
    void initTestCase() {
        home_ = std::make_unique<QTemporaryDir>();
        qputenv("XDG_CONFIG_HOME", home_->path().toUtf8());
        PreferenceStore::resetForTesting();
        Preferences().saveInitialValues();
    }

    void thePreviewRendersAndPaintsDevicePixels() {
        Preferences preferences;
        PreviewWidget view(preferences);
        view.setAllowScreenScaling(true);
        view.resize(250, 250);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QCOMPARE(view.devicePixelRatioF(), 2.0);
        PatternDocument model;
        model.settings().setting(SettingIndex::Function)->setByteValue(5);
        view.loadSettings(model.settings());
        view.startRendering();
        QTRY_VERIFY(!view.isRendering());
        QCOMPARE(view.bitmap()->width(), uint64_t(500));
        QCOMPARE(view.bitmap()->height(), uint64_t(500));

        // What reaches the screen is the bitmap itself, not a scaled copy.
        QImage painted = view.grab().toImage().convertToFormat(QImage::Format_RGBA8888);
        QCOMPARE(painted.size(), QSize(500, 500));
        painted.setDevicePixelRatio(1.0);
        const QImage rendered = view.snapshot().convertToFormat(QImage::Format_RGBA8888);
        QCOMPARE(painted, rendered);

        // A resize renders at the new size in device pixels again.
        view.resize(120, 80);
        QTRY_VERIFY(view.bitmap()->width() == 240 && !view.isRendering());
        QCOMPARE(view.bitmap()->height(), uint64_t(160));
    }

    // Tiled, each copy is a third of the device pixels, not of the points scaled up: the
    // copy in the middle is the bitmap scaled smoothly to 167 device pixels.
    void theTiledPreviewDrawsItsCopiesInDevicePixels() {
        Preferences preferences;
        PreviewWidget view(preferences);
        view.setAllowScreenScaling(true);
        view.resize(250, 250);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        PatternDocument model;
        model.settings().setting(SettingIndex::Function)->setByteValue(5);
        view.loadSettings(model.settings());
        view.startRendering();
        QTRY_VERIFY(!view.isRendering());
        view.setTiled(true);
        QCOMPARE(view.tileSize(), QSize(167, 167));

        QImage painted = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(painted.size(), QSize(500, 500));
        painted.setDevicePixelRatio(1.0);
        const QImage tile = view.snapshot()
                                .scaled(167, 167, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                .convertToFormat(QImage::Format_RGB32);
        QCOMPARE(painted.copy(167, 167, 167, 167), tile);
        QCOMPARE(view.bitmap()->width(), uint64_t(500));
    }

    // Without screen scaling the bitmap stays in points, drawn scaled up.
    void withoutScreenScalingTheBitmapIsInPoints() {
        Preferences preferences;
        PreviewWidget view(preferences);
        view.resize(100, 100);
        PatternDocument model;
        view.loadSettings(model.settings());
        view.startRendering();
        QTRY_VERIFY(!view.isRendering());
        QCOMPARE(view.bitmap()->width(), uint64_t(100));
        QCOMPARE(view.grab().toImage().size(), QSize(200, 200));
    }
};

int main(int argc, char** argv) {
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TestHiDpi test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_hidpi.moc"
