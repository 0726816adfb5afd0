// The palette inside the main window: its cells share out the panel beside the preview evenly,
// with and without names, at the default and at a larger window size; a growing window gives its
// room to the preview; each setting popover still points at its own button.
#include <memory>

#include <QLabel>
#include <QLayout>
#include <QScreen>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include "app/app/applicationcontroller.h"
#include "app/app/mirevoapp.h"
#include "app/common/localizedstrings.h"
#include "app/mainwindow/mainview.h"
#include "app/mainwindow/mainwindow.h"
#include "app/mainwindow/patterneditor.h"
#include "app/palette/palettecell.h"
#include "app/palette/palettewidget.h"
#include "app/popovers/settingpopover.h"
#include "app/views/previewpane.h"
#include "app/views/previewwidget.h"
#include "apptestfixture.h"
#include "core/prefs/preferences.h"
#include "core/prefs/preferencestore.h"

using namespace mirevo;

namespace {
// The tests wait until the window has exactly this size, so it must stay one the window can take;
// a minimum size above it would make those waits time out.
const QSize kLarge(1400, 1000);

// Screen coordinates, because a popover is a window of its own and its geometry() is given
// relative to the screen, not to the main view.
QRect globalRect(const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }
}  // namespace

class TstPaletteLayout : public QObject {
    Q_OBJECT
    AppTestFixture app_;

    MainView* mainView() const { return app_.view(); }
    PaletteWidget* palette() const { return app_.part<PaletteWidget>(); }
    QWidget* panel() const { return mainView()->findChild<QWidget*>("settingsContainer"); }
    QRect inMvc(const QWidget* w) const {
        return QRect(w->mapTo(mainView(), QPoint(0, 0)), w->size());
    }

    void openWindow(bool labels, QSize size) {
        Preferences().setShowSettingsLabelText(labels);
        QVERIFY(app_.openWindow());
        QTRY_VERIFY_WITH_TIMEOUT(!app_.preview()->previewWidget()->isRendering(), 20000);
        if (size.isValid()) {
            app_.window()->resize(size);
            QTRY_COMPARE(app_.window()->size(), size);
        }
        QTest::qWait(20);  // let the layouts settle
    }
    void saveScreenshot(QWidget* w, const QString& name) {
        const QString dir = qEnvironmentVariable("MIREVO_SCREENSHOT_DIR");
        if (!dir.isEmpty()) w->grab().save(dir + QLatin1Char('/') + name);
    }

private slots:
    void initTestCase() {
        QVERIFY(app_.setUp());
        Preferences().setStartupTileStyle(1);
    }
    void cleanup() {
        app_.closeWindow();
        Preferences().setShowSettingsLabelText(false);
    }
    void cleanupTestCase() { app_.tearDown(); }

    void cellsShareOutThePanel_data() {
        QTest::addColumn<bool>("labels");
        QTest::addColumn<QSize>("size");
        QTest::newRow("default") << false << QSize();
        QTest::newRow("default, names") << true << QSize();
        QTest::newRow("large") << false << kLarge;
        QTest::newRow("large, names") << true << kLarge;
    }
    void cellsShareOutThePanel() {
        QFETCH(bool, labels);
        QFETCH(QSize, size);
        openWindow(labels, size);
        saveScreenshot(app_.window(), QStringLiteral("palette-%1.png")
                                          .arg(QString::fromLatin1(QTest::currentDataTag())
                                                   .replace(QLatin1String(", "), "-")));

        // The palette takes the inside of its panel (scrolling down it when the window is short);
        // the panel starts level with the preview and reaches at least its foot.
        const QRect inPanel(palette()->mapTo(panel(), QPoint(0, 0)), palette()->size());
        const QRect inside = panel()->layout()->contentsRect();
        QCOMPARE(inPanel.topLeft(), inside.topLeft());
        QVERIFY(inPanel.width() <= inside.width());
        QVERIFY(inPanel.height() >= inside.height());
        QCOMPARE(inMvc(panel()).top(), inMvc(app_.preview()->container()).top() - 1);
        QVERIFY(panel()->height() >= app_.preview()->container()->height() + 2);

        const int columns = palette()->numberOfColumns();
        const int n = palette()->cellCount();
        QCOMPARE(columns, 3);
        QCOMPARE(n, 18);
        const int rows = (n + columns - 1) / columns;
        const QRect cells = palette()->rect();
        for (int i = 0; i < n; ++i) {
            PaletteCell* cell = palette()->itemAtIndex(i);
            const QRect c = cell->geometry();
            const int row = i / columns;
            const QByteArray at = QByteArray::number(i);
            // Rows of equal height, together as tall as the palette: no empty bands.
            QVERIFY2(qAbs(c.top() - row * cells.height() / rows) <= 1, at);
            QVERIFY2(qAbs(c.height() - cells.height() / rows) <= 1, at);
            QVERIFY2(cells.contains(c), at);
            // Icons line up across a row and down a column, whether or not a name wraps.
            PaletteCell* first = palette()->itemAtIndex(row * columns);
            QCOMPARE(cell->button()->y(), first->button()->y());
            QCOMPARE(cell->button()->x(), palette()->itemAtIndex(0)->button()->x());
            QVERIFY2(cell->rect().contains(cell->button()->geometry()), at);
            QCOMPARE(cell->label()->isVisible(), labels);
            if (labels) {
                // The whole name shows, under its icon and inside its cell.
                QLabel* label = cell->label();
                QVERIFY2(label->heightForWidth(label->width()) <= label->height(), at);
                QVERIFY2(label->fontMetrics().horizontalAdvance(label->text().section(' ', 0, 0)) <=
                             label->width(),
                         at);
                QVERIFY2(label->y() >= cell->button()->geometry().bottom(), at);
                QVERIFY2(cell->rect().contains(label->geometry()), at);
            }
        }
    }

    // A larger window gives its room to the preview.
    void largerWindowGrowsThePreview() {
        openWindow(false, QSize());
        const QList<QWidget*> parts = {
            app_.part<QLabel>("windowTitleText"), app_.part<QLabel>("versionText"), panel(),
            app_.preview()->container(),
            mainView()->findChild<QWidget*>(QStringLiteral("actionContainer"))};
        QList<QRect> before;
        for (QWidget* w : parts) before.append(inMvc(w));

        app_.window()->resize(kLarge);
        QTRY_COMPARE(app_.window()->size(), kLarge);
        QTest::qWait(20);
        saveScreenshot(app_.window(), QStringLiteral("palette-window-large.png"));
        // The preview takes the room, square; the parts stay apart and inside the view.
        QWidget* preview = app_.preview()->container();
        QVERIFY(preview->width() > before[3].width());
        QCOMPARE(preview->width(), preview->height());
        for (int i = 0; i < parts.size(); ++i) {
            QVERIFY(mainView()->rect().contains(inMvc(parts[i])));
            for (int j = i + 1; j < parts.size(); ++j)
                QVERIFY(!inMvc(parts[i]).intersects(inMvc(parts[j])));
        }
    }

    void settingPopoverPointsAtItsButton_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QSize>("size");
        // With three columns these are the first cell, two cells in the middle column (rows 1 and
        // 3) and the last cell.
        for (int i : {0, 4, 10, 17}) {
            QTest::addRow("setting %d", i) << i << QSize();
            QTest::addRow("setting %d, large", i) << i << kLarge;
        }
    }
    void settingPopoverPointsAtItsButton() {
        QFETCH(int, index);
        QFETCH(QSize, size);
        openWindow(false, size);
        PaletteCell* cell = palette()->itemAtIndex(index);
        cell->button()->click();
        SettingPopover* p = cell->currentPopover();
        QVERIFY(p != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(p));
        // The cell and the editor each report the open popover and must agree on it.
        QCOMPARE(mainView()->editor()->currentSettingsPopover(), p);
        const QRect button = globalRect(cell->button());
        const QRect g = p->geometry();
        QVERIFY(p->screen()->availableGeometry().contains(g));
        // Below the button, centred on it, unless the screen's edge pushed it back.
        const QRect wanted(Popover::popoverOriginForAnchor(button.adjusted(2, 2, -2, -2), g.size(),
                                                           Qt::BottomEdge),
                           g.size());
        // When the wanted place does not fit the screen, only the check above applies: the popover
        // must lie wholly on the screen.
        if (p->screen()->availableGeometry().contains(wanted)) {
            QCOMPARE(g.top(), wanted.top());
            // The popover starts in the button's lower half: a button from 100 to 139 has its
            // centre at 119, so tops from 120 to 139 pass.
            QVERIFY(g.top() > button.center().y() && g.top() <= button.bottom());
            QVERIFY(qAbs(g.center().x() - button.center().x()) <= 2);
        }
        p->closePopover();
        // A closed popover may be gone already or merely hidden; either counts as closed.
        QTRY_VERIFY(cell->currentPopover() == nullptr || !cell->currentPopover()->isVisible());
        QVERIFY(!cell->button()->isChecked());
    }
};

QTEST_MAIN(TstPaletteLayout)
#include "tst_palettelayout.moc"
