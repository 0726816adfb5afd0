// The main window on a light and on a dark palette: every one-colour icon keeps an icon's
// contrast against what it is drawn on, a live switch re-colours the panels and icons without a
// restart, and at an 11-pt font no label is cut.
#include <cmath>
#include <memory>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QStyleFactory>
#include <QPushButton>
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
// Turns one sRGB channel, 0 to 1, into linear light: small values are divided, the rest follow a
// power curve, so 0.5 becomes about 0.214.
double linear(double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

// The weights add up to 1, so black gives 0 and white gives 1.
double luminance(const QColor& c) {
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

// The order of the arguments does not matter. The 0.05 keeps black from dividing by zero and sets
// the range: equal colours give 1, white on black gives 1.05 / 0.05 = 21.
double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A common dark palette of the kind desktop themes hand Qt.
QPalette darkPalette() {
    QPalette p;
    const QColor window(0x35, 0x35, 0x35), text(0xee, 0xee, 0xee);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, QColor(0x2a, 0x2a, 0x2a));
    // Differs from Window, as Mid does below, so a panel painted in the plain window colour fails
    // the pixel comparison.
    p.setColor(QPalette::AlternateBase, QColor(0x42, 0x42, 0x42));
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, window);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::Light, QColor(0x5a, 0x5a, 0x5a));
    p.setColor(QPalette::Midlight, QColor(0x4a, 0x4a, 0x4a));
    p.setColor(QPalette::Mid, QColor(0x25, 0x25, 0x25));
    p.setColor(QPalette::Dark, QColor(0x1a, 0x1a, 0x1a));
    p.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
    p.setColor(QPalette::HighlightedText, Qt::black);
    // Must follow the calls without a group, since those set the colour for the disabled state
    // too.
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x80, 0x80, 0x80));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x80, 0x80, 0x80));
    return p;
}

// Asks the style and not the application, whose palette may be the dark one at that moment.
QPalette lightPalette() { return QApplication::style()->standardPalette(); }

// Two measures, because a single strong pixel would give a good best value to an icon that is
// otherwise hardly visible.
struct IconContrast {
    double best = 0.0;  // the strongest pixel against the background
    int strong = 0;     // pixels at 3:1 or more
};

// The icon as the button draws it when enabled, laid over the colour behind it.
IconContrast measureIcon(const QAbstractButton* button, const QColor& background) {
    // Scale, mode and state are fixed, so the pixel count does not depend on the screen or on
    // whether the button is disabled or checked.
    const QPixmap pm = button->icon().pixmap(button->iconSize(), 1.0, QIcon::Normal, QIcon::Off);
    QImage over(pm.size(), QImage::Format_ARGB32_Premultiplied);
    // Filling first means a translucent pixel is judged as it is seen: half-opaque black on white
    // turns mid grey and counts as about 4:1, not 21:1.
    over.fill(background);
    {
        QPainter p(&over);
        p.drawPixmap(0, 0, pm);
    }
    IconContrast result;
    for (int y = 0; y < over.height(); ++y) {
        for (int x = 0; x < over.width(); ++x) {
            const double c = contrast(over.pixelColor(x, y), background);
            result.best = std::max(result.best, c);
            if (c >= 3.0) ++result.strong;
        }
    }
    return result;
}

// The colour a panel shows at `at`, where nothing is drawn over it.
QRgb panelColorAt(QWidget* panel, QPoint at) {
    // The grabbed image is in device pixels while `at` is in widget coordinates; at a ratio of 2
    // the point (5, 100) is read at (10, 200).
    return panel->grab().toImage().pixel(at * panel->devicePixelRatioF());
}
}  // namespace

class TstThemes : public QObject {
    Q_OBJECT
    AppTestFixture app_;
    QFont defaultFont_;

    MainWindow* window() const { return app_.window(); }
    MainView* mainView() const { return app_.view(); }

    void openWindow() {
        QVERIFY(app_.openWindow());
        QTRY_VERIFY_WITH_TIMEOUT(!app_.preview()->previewWidget()->isRendering(), 20000);
    }
    void setPalette(const QPalette& palette) {
        QApplication::setPalette(palette);
        QCoreApplication::processEvents();
    }
    void saveScreenshot(QWidget* w, const QString& name) {
        const QString dir = qEnvironmentVariable("MIREVO_SCREENSHOT_DIR");
        if (!dir.isEmpty()) w->grab().save(dir + QLatin1Char('/') + name);
    }
    QList<QToolButton*> actionButtons() const {
        MainView* v = mainView();
        return {v->findChild<QToolButton*>("randomizeButton"),
                v->findChild<QToolButton*>("backButton"),
                v->findChild<QToolButton*>("variationsButton"),
                v->findChild<QToolButton*>("resetButton"),
                v->findChild<QToolButton*>("bookmarksButton"),
                v->findChild<QToolButton*>("shareButton"),
                v->findChild<QToolButton*>("patternInfoButton"),
                v->findChild<QToolButton*>("infoButton")};
    }
    SettingPopover* openPopover(int setting) {
        PaletteCell* cell = app_.part<PaletteWidget>()->itemAtIndex(setting);
        QTest::mouseClick(cell->button(), Qt::LeftButton);
        SettingPopover* popover = cell->currentPopover();
        // A popover that never shows counts as none: the caller's check fails there.
        if (popover && !QTest::qWaitForWindowExposed(popover)) return nullptr;
        return popover;
    }

private slots:
    void initTestCase() {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        defaultFont_ = QApplication::font();
        QVERIFY(app_.setUp(QLocale(QLocale::English)));
        Preferences().setStartupTileStyle(1);
    }
    void cleanupTestCase() { app_.tearDown(); }
    void cleanup() {
        app_.closeWindow();
        LocalizedStrings::installTranslations(QLocale(QLocale::English));
        setPalette(lightPalette());
        QApplication::setFont(defaultFont_);
        Preferences().setShowSettingsLabelText(false);
    }

    // Each kind of one-colour icon, on the window it is shown on, in both palettes; the window is
    // opened once and the palette switched under it, as a desktop does.
    void iconsKeepTheirContrastInLightAndDark() {
        setPalette(lightPalette());
        openWindow();
        SettingPopover* popover = openPopover(1);
        QVERIFY(popover);
        const QList<QAbstractButton*> popoverButtons = {
            popover->dnButton(), popover->upButton(),
            static_cast<QAbstractButton*>(popover->settingResetButton())};

        for (const auto& [name, palette] :
             {std::pair{"light", lightPalette()}, std::pair{"dark", darkPalette()}}) {
            setPalette(palette);
            saveScreenshot(window(), QStringLiteral("themes-%1.png").arg(name));
            saveScreenshot(popover, QStringLiteral("themes-%1-popover.png").arg(name));
            QList<QAbstractButton*> buttons(popoverButtons);
            for (QToolButton* b : actionButtons()) buttons.append(b);
            for (QAbstractButton* b : buttons) {
                const QColor background = b->palette().color(QPalette::Window);
                const IconContrast c = measureIcon(b, background);
                const QByteArray what = QByteArray(name) + ' ' + b->objectName().toLatin1();
                QVERIFY2(c.best >= 3.0, (what + " " + QByteArray::number(c.best, 'f', 2)).data());
                QVERIFY2(c.strong >= 12, (what + " " + QByteArray::number(c.strong)).data());
            }
            // The version's quiet grey and the grey-scale warning are our own colours of text.
            QLabel* version = app_.part<QLabel>("versionText");
            QVERIFY2(contrast(version->palette().color(version->foregroundRole()),
                              palette.color(QPalette::Window)) >= 4.5,
                     name);
            const QColor warning = popover->warningText()->palette().color(QPalette::WindowText);
            QVERIFY2(contrast(warning, popover->palette().color(QPalette::Window)) >= 4.5, name);
        }
        popover->closePopover();
    }

    // A live switch to dark re-colours the settings panel and the preview's frame at once.
    void panelsFollowALivePaletteChange() {
        setPalette(lightPalette());
        openWindow();
        auto* panel = mainView()->findChild<QWidget*>(QStringLiteral("settingsContainer"));
        QWidget* frame = app_.preview()->frame();
        QVERIFY(panel && frame);
        const QPoint inPanel(5, panel->height() / 2);  // in the margin, clear of cells and border
        const QPoint onBorder(0, frame->height() / 2);

        for (const QPalette& palette : {lightPalette(), darkPalette(), lightPalette()}) {
            setPalette(palette);
            QCOMPARE(panelColorAt(panel, inPanel), palette.color(QPalette::AlternateBase).rgb());
            QCOMPARE(panelColorAt(frame, onBorder), palette.color(QPalette::Mid).rgb());
            // The icons were drawn again in the new text colour.
            const QImage icon =
                app_.part<QToolButton>("randomizeButton")->icon().pixmap(22, 22).toImage();
            bool inkIsText = false;
            for (int y = 0; y < icon.height() && !inkIsText; ++y) {
                for (int x = 0; x < icon.width() && !inkIsText; ++x) {
                    const QColor px = icon.pixelColor(x, y);
                    inkIsText =
                        px.alpha() == 255 && px.rgb() == palette.color(QPalette::ButtonText).rgb();
                }
            }
            QVERIFY(inkIsText);
        }
    }

    // At 11 pt, set before the window opens or while it is open, every action label and every
    // setting name fits its widget, even in the smallest window.
    void labelsFitAtElevenPoints_data() {
        QTest::addColumn<bool>("live");
        QTest::addColumn<QLocale::Language>("language");
        QTest::newRow("at start") << false << QLocale::English;
        QTest::newRow("live") << true << QLocale::English;
        // German labels are the longest we ship.
        QTest::newRow("German, at start") << false << QLocale::German;
        QTest::newRow("German, live") << true << QLocale::German;
    }
    void labelsFitAtElevenPoints() {
        QFETCH(bool, live);
        QFETCH(QLocale::Language, language);
        LocalizedStrings::installTranslations(QLocale(language));
        Preferences().setShowSettingsLabelText(true);
        QFont eleven = defaultFont_;
        eleven.setPointSizeF(11.0);
        if (!live) QApplication::setFont(eleven);
        openWindow();
        if (live) {
            QApplication::setFont(eleven);
            QCoreApplication::processEvents();
        }
        window()->resize(window()->minimumSizeHint());
        QTRY_COMPARE(window()->size(), window()->minimumSizeHint());
        QTest::qWait(20);  // let the layouts settle
        saveScreenshot(window(), QStringLiteral("themes-11pt-%1-%2.png")
                                     .arg(live ? "live" : "start", QLocale(language).name()));

        QList<QAbstractButton*> labelled;
        for (QToolButton* b : actionButtons()) labelled.append(b);
        labelled.append(mainView()->animationSwitch());
        for (QAbstractButton* b : labelled) {
            QCOMPARE(b->font().pointSizeF(), 11.0);
            const int textWidth = b->fontMetrics().horizontalAdvance(b->text());
            QVERIFY2(textWidth <= b->contentsRect().width(), qPrintable(b->objectName()));
            QVERIFY2(b->width() >= b->sizeHint().width(), qPrintable(b->objectName()));
        }
        PaletteWidget* palette = app_.part<PaletteWidget>();
        for (int i = 0; i < palette->cellCount(); ++i) {
            QLabel* label = palette->itemAtIndex(i)->label();
            QVERIFY(label->isVisible());
            const QRect needed = label->fontMetrics().boundingRect(QRect(0, 0, label->width(), 0),
                                                                   Qt::TextWordWrap, label->text());
            QVERIFY2(needed.width() <= label->width() && needed.height() <= label->height(),
                     qPrintable(label->text()));
        }
    }
};

QTEST_MAIN(TstThemes)
#include "tst_themes.moc"
