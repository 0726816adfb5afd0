/*
 * Runs a PreviewWidget with the real renderer and checks its asynchronous answers. A request
 * returns a serial number at once, and the view later reports a serial through its shown() signal,
 * so the tests let the event loop run until isRendering() turns false. The resulting pixels are
 * compared byte by byte with a synchronous render of the same settings at the same size, which
 * works only while both paths give identical output.
 */
#include <algorithm>
// The preview's background renders: superseding, ordering of completions, bitmap size.
#include <cstring>
#include <memory>
#include <vector>

#include <QTemporaryDir>
#include <QtTest>

#include "app/views/previewwidget.h"
#include "core/document/patterndocument.h"
#include "core/model/patternsettings.h"
#include "core/model/random.h"
#include "core/prefs/preferences.h"
#include "core/prefs/preferencestore.h"
#include "core/render/bitmap.h"
#include "core/render/renderer.h"

using namespace mirevo;

namespace {
// Produces the reference picture on the calling thread with a Renderer of its own, so nothing is
// shared with the view under test. The bytes are copied out because the bitmap ends with this
// function.
std::vector<uint8_t> directRender(const PatternSettings& settings, uint64_t w, uint64_t h) {
    Renderer driver;
    driver.loadSettings(settings, false);
    Bitmap bitmap(w, h);
    driver.render(bitmap);
    return {bitmap.data(), bitmap.data() + bitmap.byteCount()};
}
// A view without a bitmap gives an empty vector, so a comparison fails cleanly instead of reading
// through a null pointer.
std::vector<uint8_t> shown(const PreviewWidget& view) {
    const Bitmap* b = view.bitmap();
    if (b == nullptr) return {};
    return {b->data(), b->data() + b->byteCount()};
}
}  // namespace

class TestBitmapView : public QObject {
    Q_OBJECT
    Preferences preferences_;
    std::unique_ptr<QTemporaryDir> home_;

private slots:
    void initTestCase() {
        home_ = std::make_unique<QTemporaryDir>();
        qputenv("XDG_CONFIG_HOME", home_->path().toUtf8());
        // Follows the environment change, so the initial values go to a store set up under the
        // temporary folder. Once per class is enough, as the tests only pass preferences_ on to
        // views.
        PreferenceStore::resetForTesting();
        Preferences().saveInitialValues();
    }

    // Each side is handled on its own: it is truncated, and a result below 1 or above 10000
    // becomes 1. So 0.6 gives 0 and then 1, and 10001 falls to 1 instead of being held at 10000,
    // while the other side keeps its 50.
    void bitmapSizeFollowsTheViewInPoints_data() {
        QTest::addColumn<QSizeF>("view");
        QTest::addColumn<QSize>("bitmap");
        QTest::newRow("empty") << QSizeF(0, 0) << QSize(1, 1);
        QTest::newRow("fractions truncate") << QSizeF(300.7, 200.2) << QSize(300, 200);
        QTest::newRow("below one") << QSizeF(0.6, 12) << QSize(1, 12);
        QTest::newRow("beyond the limit") << QSizeF(10001, 50) << QSize(1, 50);
        QTest::newRow("at the limit") << QSizeF(10000, 1) << QSize(10000, 1);
    }
    void bitmapSizeFollowsTheViewInPoints() {
        QFETCH(QSizeF, view);
        QFETCH(QSize, bitmap);
        QCOMPARE(PreviewWidget::bitmapSizeForViewSize(view), bitmap);
    }

    // A burst of changes, each asking for a render while earlier ones still run: the view ends
    // with exactly the last settings, every request is answered by a shown() at least as new,
    // once and in order, and no two renders ever overlap.
    void aBurstOfChangesEndsWithTheLastSettings() {
        PreviewWidget view(preferences_);
        view.resize(240, 180);
        view.show();
        view.startRendering();
        PatternDocument model;
        // Fixed, so that a sequence of patterns that fails can be run again.
        Random::setSeed(4242);
        std::vector<quint64> requested;
        std::vector<quint64> shownSerials;
        connect(&view, &PreviewWidget::shown, this,
                [&shownSerials](quint64 serial) { shownSerials.push_back(serial); });
        // No events are processed inside the loop, so the hundred requests follow each other
        // without a pause.
        for (int i = 0; i < 100; ++i) {
            model.settings().randomize();
            view.loadSettings(model.settings());
            requested.push_back(view.requestRender());
        }
        QVERIFY(view.isRendering());
        QTRY_VERIFY_WITH_TIMEOUT(!view.isRendering(), 60000);
        QVERIFY(std::is_sorted(requested.begin(), requested.end()));
        // Sorted order alone would accept 1, 2, 2. With no equal neighbours either, the serials
        // are strictly increasing.
        QCOMPARE(std::adjacent_find(requested.begin(), requested.end()), requested.end());
        QVERIFY(!shownSerials.empty());
        QVERIFY(std::is_sorted(shownSerials.begin(), shownSerials.end()));
        // Serials in between may be missing because their renders were superseded, but the last
        // request must be answered.
        QCOMPARE(shownSerials.back(), requested.back());
        QCOMPARE(view.maxOverlappingRenders(), 1);
        QVERIFY(view.completedRenderCount() < 100);  // superseded renders were not finished
        QCOMPARE(view.bitmap()->width(), uint64_t(240));
        QCOMPARE(view.bitmap()->height(), uint64_t(180));
        // The model has not changed since the final request, so rendering it directly must give
        // the bytes on show.
        QVERIFY(shown(view) == directRender(model.settings(), 240, 180));
    }

    void aResizeRendersAtTheNewSize() {
        PreviewWidget view(preferences_);
        view.resize(64, 64);
        view.show();
        PatternDocument model;
        model.settings().setting(SettingIndex::Function)->setByteValue(5);
        view.loadSettings(model.settings());
        view.startRendering();
        QTRY_VERIFY(!view.isRendering());
        QCOMPARE(view.bitmap()->width(), uint64_t(64));
        view.resize(90, 30);
        // The width is part of the condition because !isRendering() alone could already be true
        // before the resize has led to a new render.
        QTRY_VERIFY(view.bitmap()->width() == 90 && !view.isRendering());
        QCOMPARE(view.bitmap()->height(), uint64_t(30));
        QVERIFY(shown(view) == directRender(model.settings(), 90, 30));
        const QImage snap = view.snapshot();
        QCOMPARE(snap.size(), QSize(90, 30));
        view.repaint();  // paints the bitmap without a render running
        // repaint() paints before it returns, so the painting flag must be down again by now.
        QVERIFY(!view.isPainting());
    }

    // Destroying the view mid-render stops its worker and drops pending completions.
    void destroyingTheViewDuringARenderIsClean() {
        // Declared outside the block because the lambda holds a reference to it and it is read
        // after the view is gone.
        bool ran = false;
        {
            PreviewWidget view(preferences_);
            view.resize(400, 400);
            PatternDocument model;
            view.loadSettings(model.settings());
            connect(&view, &PreviewWidget::shown, this, [&ran] { ran = true; });
            view.requestRender();
        }
        // Processes events, so a completion still queued for the destroyed view would be delivered
        // here and set the flag.
        QTest::qWait(50);
        QVERIFY(!ran);
    }
};

QTEST_MAIN(TestBitmapView)
#include "tst_previewwidget.moc"
