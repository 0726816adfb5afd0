/*
 * Exercises a set of small widgets and drawing helpers through what they leave behind: rendered
 * pixels, reported geometry, paint events and completion signals. Appearance tests set properties,
 * pass the widget to render() and compare single pixels with near(), whose tolerance absorbs
 * rounding and antialiasing. Fade tests attach a callback with onFinished() and then let the event
 * loop run, since completion arrives from there and not from the call that starts the fade. QtTest
 * runs the slots in order of declaration, and static defaults changed by one slot would carry over
 * to the next unless restored.
 */
#include <functional>
#include <utility>
#include <vector>

#include <QCheckBox>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "app/views/buttonstate.h"
#include "app/views/colordot.h"
#include "app/views/fader.h"
#include "app/views/huestrip.h"
#include "app/views/imagewidget.h"
#include "app/views/linedrawing.h"
#include "app/views/tintedpanel.h"

using namespace mirevo;

namespace {
// The connection has no context object, so it lasts as long as the fade itself. Locals captured by
// reference must therefore outlive the fade or its last signal.
void onFinished(Fader* fade, std::function<void()> then) {
    QObject::connect(fade, &Fader::finished, std::move(then));
}
// Paints a widget alone onto a transparent image of its size.
QImage render(QWidget& w) {
    // Premultiplied ARGB keeps partial coverage, so tests can tell an untouched pixel (alpha 0)
    // from an antialiased edge.
    QImage img(w.size(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    // DrawChildren without DrawWindowBackground keeps the palette background out of the image.
    // With it, pixels the widget leaves alone would be opaque and the alpha 0 checks would fail.
    w.render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
    return img;
}

// Compares channel by channel, alpha included, so a transparent pixel does not match an opaque
// colour. Tolerance 0 means equality at 8 bits a channel.
bool near(QColor a, QColor b, int tolerance = 2) {
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance &&
           qAbs(a.blue() - b.blue()) <= tolerance && qAbs(a.alpha() - b.alpha()) <= tolerance;
}
}  // namespace

class TstViews : public QObject {
    Q_OBJECT
    QTemporaryDir configDir_;

private slots:
    // Runs once before the other slots. The application object already exists by then, so the
    // variable reaches only what reads it later.
    void initTestCase() {
        QVERIFY(configDir_.isValid());
        qputenv("XDG_CONFIG_HOME", configDir_.path().toUtf8());
    }

    // The defaults are static and shared by all panels, so the test checks both that a new panel
    // picks them up and that it keeps them once they change back.
    void tintedViewTakesClassDefaults() {
        const QColor before = TintedPanel::defaultTintColor();
        QCOMPARE(before.alpha(), 0);
        TintedPanel::setDefaultTintColor(Qt::red);
        TintedPanel::setDefaultBorderSize(3.0);
        TintedPanel made;
        // Restored before the first check, because a failing QCOMPARE returns from the slot and
        // would leave red as the default for later tests.
        TintedPanel::setDefaultTintColor(before);
        TintedPanel::setDefaultBorderSize(0.0);
        QCOMPARE(made.viewTintColor(), QColor(Qt::red));
        QCOMPARE(made.viewBorderSize(), 3.0);
        // A panel built after the reset has border 0 again, while the earlier one still reports 3.
        QCOMPARE(TintedPanel().viewBorderSize(), 0.0);
    }

    // A border colour is set but no width, so blue must not appear. The corner points also show
    // that the default shape is not rounded: (39, 29) is the last pixel of a 40 x 30 widget.
    void tintedViewPlainFillsEverythingAndStrokesNothing() {
        TintedPanel v;
        v.resize(40, 30);
        v.setViewTintColor(QColor(200, 0, 0));
        v.setViewBorderColor(QColor(0, 0, 255));
        const QImage img = render(v);
        for (QPoint p : {QPoint(0, 0), QPoint(39, 29), QPoint(20, 15), QPoint(39, 0)})
            QVERIFY2(near(img.pixelColor(p), QColor(200, 0, 0)),
                     qPrintable(QString::number(p.x())));
    }

    void tintedViewRoundedWithBorder() {
        // Border 2, radius 10: fill on the bounds inset by 2 with radius 5, border stroked on the
        // bounds inset by 1 with radius 10.
        TintedPanel v;
        // Numbers for the pixels below: the stroke is 2 wide and centred 1 inside the bounds, so
        // it covers 0 to 2 on a straight side and y = 3 is already fill. At the corner its arc is
        // centred on (11, 11) with outer radius 11. Pixel (2, 2) has its middle at (2.5, 2.5),
        // about 12.0 away, so it stays clear; (6, 6) is about 6.4 away, inside the stroke's inner
        // radius of 9, so it shows fill.
        v.resize(60, 60);
        v.setViewTintColor(QColor(200, 0, 0));
        v.setViewBorderColor(QColor(0, 0, 255));
        v.setViewBorderSize(2.0);
        v.setRoundedCornerRadius(10.0);
        const QImage img = render(v);
        QVERIFY(near(img.pixelColor(30, 30), QColor(200, 0, 0)));
        QVERIFY(near(img.pixelColor(30, 0), QColor(0, 0, 255), 10));  // top edge: border
        QVERIFY(near(img.pixelColor(0, 30), QColor(0, 0, 255), 10));  // left edge: border
        QVERIFY(near(img.pixelColor(30, 3), QColor(200, 0, 0), 10));  // just inside: fill
        QCOMPARE(img.pixelColor(0, 0).alpha(), 0);                    // outside the corner
        QCOMPARE(img.pixelColor(2, 2).alpha(), 0);
        QVERIFY(near(img.pixelColor(6, 6), QColor(200, 0, 0), 10));
        // Without a visible border the fill's corner shows: radius 5, not 10.
        v.setViewBorderColor(Qt::transparent);
        const QImage fillOnly = render(v);
        // This pixel tells the two radii apart. Its middle (4.5, 3.5) is about 4.3 from the arc
        // centre (7, 7) of a radius 5 corner, so it is covered; with radius 10 the centre would be
        // (12, 12), about 11.3 away, and it would be clear.
        QVERIFY(fillOnly.pixelColor(4, 3).alpha() > 128);
        QCOMPARE(fillOnly.pixelColor(1, 30).alpha(), 0);  // the fill starts 2 inside the bounds
    }

    // Every setter that changes the look must get the view redrawn, or the change never shows.
    void settersRedraw() {
        // A real, exposed window is needed here, since hidden widgets get no paint events and
        // render() would paint whether or not a setter asked for it.
        QWidget window;
        window.resize(200, 60);
        auto* tinted = new TintedPanel(&window);
        auto* circle = new ColorDot(&window);
        auto* image = new ImageWidget(&window);
        tinted->setGeometry(0, 0, 50, 50);
        circle->setGeometry(60, 0, 50, 50);
        image->setGeometry(120, 0, 50, 50);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Counts paint events as they pass. Returning false lets the widget still handle them.
        struct PaintCounter : QObject {
            int paints = 0;
            bool eventFilter(QObject*, QEvent* e) override {
                paints += e->type() == QEvent::Paint;
                return false;
            }
        };
        // Pairs the widget whose repaint is awaited with the change that must cause it. The index
        // is the failure message, so the order here identifies the failing setter.
        const std::vector<std::pair<QWidget*, std::function<void()>>> changes = {
            {tinted, [&] { tinted->setViewTintColor(Qt::green); }},
            {tinted, [&] { tinted->setViewBorderColor(Qt::blue); }},
            {circle, [&] { circle->setFillColor(QColor(Qt::red)); }},
            {image, [&] { image->setImage(QImage(4, 4, QImage::Format_ARGB32)); }},
            {image, [&] { image->setImageScalingValue(3); }},
        };
        for (size_t i = 0; i < changes.size(); ++i) {
            // Lets paints still pending from the window's exposure or the previous change arrive
            // first, so that they are not counted for this one.
            QTest::qWait(30);
            PaintCounter counter;
            changes[i].first->installEventFilter(&counter);
            changes[i].second();
            // Qt delivers a requested repaint through the event loop, so the count may still be 0
            // right after the setter returns; the macro keeps processing events until it rises or
            // times out.
            QTRY_VERIFY2(counter.paints > 0, qPrintable(QString::number(i)));
            changes[i].first->removeEventFilter(&counter);
        }
    }

    void circleView() {
        ColorDot v;
        v.resize(20, 20);
        QImage empty = render(v);
        // With no fill colour set the dot must paint nothing at all, so all 400 pixels are
        // checked.
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x) QCOMPARE(empty.pixelColor(x, y).alpha(), 0);
        v.setFillColor(QColor(10, 200, 30));
        const QImage filled = render(v);
        QVERIFY(near(filled.pixelColor(10, 10), QColor(10, 200, 30)));
        QCOMPARE(filled.pixelColor(0, 0).alpha(), 0);
        // The circle's curve may cover this top pixel only in part, so the wide tolerance accepts
        // an alpha down to 135 (255 - 120).
        QVERIFY(near(filled.pixelColor(10, 0), QColor(10, 200, 30), 120));
        // An empty optional takes the colour away again and returns the dot to its unpainted
        // state.
        v.setFillColor(std::nullopt);
        QCOMPARE(render(v).pixelColor(10, 10).alpha(), 0);
    }

    // Two rows, so hueStripColumns() runs once for each colour scheme.
    void hueStripColumns_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }

    void hueStripColumns() {
        // 100 units wide: one column per unit, hue x / 100, outlined inside the edge.
        QFETCH(bool, dark);
        HueStrip v;
        // Light is the default; checked before the row's value replaces it.
        QVERIFY(!v.darkColors());
        v.setDarkColors(dark);
        v.resize(100, 20);
        const QImage img = render(v);
        const double s = dark ? 1.0 : 0.75, b = dark ? 0.4 : 0.9;
        // Three columns at either end are left out to keep clear of the outline.
        for (int x = 3; x < 97; ++x) {
            const QColor want = HueStrip::rgbColorFromH(x / 100.0, s, b);
            QVERIFY2(near(img.pixelColor(x, 10), want, 1), qPrintable(QString::number(x)));
        }
        // Tolerance 0 under a negation demands a real difference between neighbouring columns,
        // which a strip drawn in coarser bands would fail.
        QVERIFY(!near(img.pixelColor(25, 10), img.pixelColor(26, 10), 0));
        // The grey outline lies one unit inside the bounds.
        QVERIFY(!near(img.pixelColor(50, 1), HueStrip::rgbColorFromH(0.5, s, b), 8));
    }

    void hueColour() {
        // Hue runs from 0 to 1: 0 is red and 1/3 is full green. Saturation 0 gives a grey, still
        // fully opaque.
        QCOMPARE(HueStrip::rgbColorFromH(0.0, 1.0, 1.0), QColor::fromRgbF(1, 0, 0, 1));
        QCOMPARE(HueStrip::rgbColorFromH(1.0 / 3.0, 1.0, 1.0).green(), 255);
        QCOMPARE(HueStrip::rgbColorFromH(0.5, 0.0, 0.5).alphaF(), 1.0f);
    }

    void imageViewPlacement_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QRectF>("expected");
        // A 40 x 20 picture in 100 x 100 bounds.
        QTest::newRow("0 stretches") << 0 << QRectF(0, 0, 100, 100);
        // The offsets are half the space left over: (100 - 40) / 2 = 30 and (100 - 20) / 2 = 40.
        QTest::newRow("1 centres unscaled") << 1 << QRectF(30, 40, 40, 20);
        // The smaller ratio wins: min(100/40, 100/20) = 2.5 gives 100 x 50, placed at y = (100 -
        // 50) / 2 = 25.
        QTest::newRow("2 fits") << 2 << QRectF(0, 25, 100, 50);
        // The larger ratio wins: 5 gives 200 x 100, so x = (100 - 200) / 2 = -50 and the sides
        // fall outside the bounds.
        QTest::newRow("3 fills and crops") << 3 << QRectF(-50, 0, 200, 100);
        // A value outside 0 to 3 must behave like 0.
        QTest::newRow("7 stretches") << 7 << QRectF(0, 0, 100, 100);
    }

    void imageViewPlacement() {
        QFETCH(int, mode);
        QFETCH(QRectF, expected);
        ImageWidget v;
        QImage pic(40, 20, QImage::Format_ARGB32);
        pic.fill(QColor(0, 0, 200));
        v.setImage(pic);
        v.setImageScalingValue(mode);
        v.resize(100, 100);
        QCOMPARE(v.imageRectForBounds(QRectF(0, 0, 100, 100)), expected);
        const QImage img = render(v);
        // Ties the painting to the computed rectangle: (0.5, 0.5) is the middle of the corner
        // pixel, which modes 1 and 2 leave clear. The centre pixel is covered in every row.
        const bool cornerCovered = expected.contains(QPointF(0.5, 0.5));
        QCOMPARE(img.pixelColor(0, 0).alpha() > 0, cornerCovered);
        QVERIFY(near(img.pixelColor(50, 50), QColor(0, 0, 200)));
    }

    void imageViewDefaults() {
        ImageWidget v;
        QCOMPARE(v.imageScalingValue(), int32_t(ImageWidget::kScaleFit));
        QCOMPARE(v.size(), QSize(128, 128));
    }

    void fadeDurations() {
        // Takes seconds and gives milliseconds. Zero and negative durations fall back to one
        // second.
        QCOMPARE(Fader::effectiveDurationMs(0.0), 1000);
        QCOMPARE(Fader::effectiveDurationMs(-2.0), 1000);
        QCOMPARE(Fader::effectiveDurationMs(0.2), 200);
        QCOMPARE(Fader::effectiveDurationMs(0.6), 600);
    }

    void fadeOutThenInRunsCompletions() {
        QWidget window;
        auto* child = new QWidget(&window);
        window.show();
        QCOMPARE(Fader::alphaValue(child), 1.0);
        int outDone = 0, inDone = 0;
        // Connecting after the fade has started loses nothing, because it does not finish before
        // the event loop runs.
        onFinished(Fader::fadeOut(child, 0.05), [&] { ++outDone; });
        QVERIFY(outDone == 0);  // never at once
        QTRY_COMPARE(outDone, 1);
        QCOMPARE(Fader::alphaValue(child), 0.0);
        onFinished(Fader::fadeIn(child, 0.05), [&] { ++inDone; });
        QTRY_COMPARE(inDone, 1);
        QCOMPARE(Fader::alphaValue(child), 1.0);
        // A child back at full opacity must not keep a graphics effect.
        QCOMPARE(child->graphicsEffect(), nullptr);
        // The second fade must not make the first one report again.
        QCOMPARE(outDone, 1);
    }

    void fadeInterruptedStillCompletes() {
        // A fade-out whose completion does the next step must not lose that step when a fade-in
        // replaces it.
        QWidget window;
        auto* child = new QWidget(&window);
        window.show();
        std::vector<char> order;
        // Left alone, this fade would take 5 seconds and finish after the fade-in; the expected
        // order 'o', 'i' shows that the replacement brings its completion forward.
        onFinished(Fader::fadeOut(child, 5.0), [&] { order.push_back('o'); });
        onFinished(Fader::fadeIn(child, 0.05), [&] {
            order.push_back('i');
            // A failure here returns only from the lambda, but QtTest still records it against the
            // test.
            QCOMPARE(Fader::alphaValue(child), 1.0);  // run once the view has settled
        });
        QVERIFY(order.empty());
        QTRY_COMPARE(order.size(), size_t(2));
        QCOMPARE(order, (std::vector<char>{'o', 'i'}));
    }

    // Each replaced fade finishes once, oldest first, just before the fade that replaced it;
    // every fade then deletes itself.
    void replacedFadesFinishInOrderThenGo() {
        QWidget window;
        auto* child = new QWidget(&window);
        window.show();
        std::vector<char> order;
        // QPointer turns null when the fade is deleted, which lets the test watch for that without
        // owning the fade.
        QPointer<Fader> first = Fader::fadeOut(child, 5.0);
        onFinished(first, [&] { order.push_back('1'); });
        QPointer<Fader> second = Fader::fadeIn(child, 5.0);
        onFinished(second, [&] { order.push_back('2'); });
        QPointer<Fader> last = Fader::fadeOut(child, 0.05);
        onFinished(last, [&] { order.push_back('3'); });
        QTRY_COMPARE(order.size(), size_t(3));
        QCOMPARE(order, (std::vector<char>{'1', '2', '3'}));
        QTRY_VERIFY(first.isNull() && second.isNull() && last.isNull());
        // Leaves time for a stray second completion to show up before the count is checked again.
        QTest::qWait(100);
        QCOMPARE(order.size(), size_t(3));
    }

    void fadeOfGoneWidgetRunsNothing() {
        int done = 0;
        {
            // The window is destroyed at the end of this block before the event loop has run, so
            // the fade is still under way when its widget goes. The counter lives outside the
            // block because the callback refers to it.
            QWidget window;
            auto* child = new QWidget(&window);
            window.show();
            onFinished(Fader::fadeOut(child, 0.05), [&] { ++done; });
        }
        // Three times the fade's length, enough for a completion to arrive if one were still
        // coming.
        QTest::qWait(150);
        QCOMPARE(done, 0);
    }

    void fadeOfWindowUsesWindowOpacity() {
        QWidget window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        bool done = false;
        onFinished(Fader::fadeOut(&window, 0.05), [&] { done = true; });
        QTRY_VERIFY(done);
        // A top-level window must end its fade without a graphics effect on it, even though it has
        // been faded out and not back in.
        QVERIFY(window.graphicsEffect() == nullptr);
    }

    // The ID is matched against the object name of direct children. A grandchild is not found,
    // duplicates resolve to the child created first, and a null root gives null.
    void subviewWithViewID() {
        QWidget root;
        auto* a = new QWidget(&root);
        a->setObjectName("a");
        auto* grandchild = new QWidget(a);
        grandchild->setObjectName("deep");
        auto* second = new QWidget(&root);
        second->setObjectName("a");
        QCOMPARE(Fader::subviewWithViewID(&root, "a"), a);  // the first in order
        QCOMPARE(Fader::subviewWithViewID(&root, "deep"), nullptr);
        QCOMPARE(Fader::subviewWithViewID(&root, "none"), nullptr);
        QCOMPARE(Fader::subviewWithViewID(nullptr, "a"), nullptr);
    }

    void lineDrawing() {
        QImage img(20, 20, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter p(&img);
        LineDrawing::drawLineFromX1(p, 0, 10.5, 20, 10.5, 1.0, QColor(255, 0, 0));
        LineDrawing::drawLineFromPoint(p, QPointF(5.5, 0), QPointF(5.5, 8), 1.0, QColor(0, 255, 0));
        // Ends painting before the image's pixels are read.
        p.end();
        QVERIFY(near(img.pixelColor(15, 10), QColor(255, 0, 0), 10));
        QCOMPARE(img.pixelColor(15, 5).alpha(), 0);
        QVERIFY(near(img.pixelColor(5, 4), QColor(0, 255, 0), 10));
        QCOMPARE(img.pixelColor(5, 15).alpha(), 0);
    }

    void switchState() {
        QPushButton button;
        // A plain QPushButton is not checkable, and Qt ignores setChecked() on such a button, so
        // the helper has to make it checkable for this to hold.
        ButtonState::setSwitchToState(&button, true);
        QVERIFY(button.isChecked());
        QVERIFY(ButtonState::stateOfSwitch(&button));
        ButtonState::setSwitchToState(&button, false);
        QVERIFY(!ButtonState::stateOfSwitch(&button));
        QCheckBox box;
        box.setTristate(true);
        // Starts from the mixed state to show that switching on goes to fully checked and does not
        // stay partial.
        box.setCheckState(Qt::PartiallyChecked);
        QVERIFY(!ButtonState::stateOfSwitch(&box));  // mixed reads as off
        ButtonState::setSwitchToState(&box, true);
        QCOMPARE(box.checkState(), Qt::Checked);
        QVERIFY(ButtonState::stateOfSwitch(&box));
        QVERIFY(!ButtonState::stateOfSwitch(nullptr));
    }
};

// Creates the application and then runs the slots. The include below has to stay, because a
// Q_OBJECT class declared in a .cpp file gets its meta-object code from there.
QTEST_MAIN(TstViews)
#include "tst_views.moc"
