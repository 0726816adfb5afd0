/*
 * Drives the companion windows (about box with its rolling credits, user guide, introduction and,
 * in the last test, preferences) with clicks, keys and direct calls, then checks what they show.
 * Many tests reach a window through CompanionCommands, whose later calls give back the same
 * introduction, guide and about box, so state one test leaves in a window is met by the next. Qt
 * Test runs the slots in the order they are declared, and several tests lean on that or put shared
 * state back before they end. Colour checks grab a widget's pixels and measure contrast with the
 * helpers at the top.
 */
#include <cmath>
#include <memory>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QWindow>
#include <QtTest>

#include "app/common/localizedstrings.h"
#include "app/companions/aboutdialog.h"
#include "app/companions/companioncommands.h"
#include "app/companions/creditsroll.h"
#include "app/companions/guidewindow.h"
#include "app/companions/introductionwindow.h"
#include "core/prefs/preferences.h"
#include "core/prefs/preferencestore.h"

using namespace mirevo;

namespace {
// Relative luminance as WCAG defines it: each channel is turned from its sRGB value into linear
// light, then the three are weighted by how bright they look. Black gives 0 and white gives 1.
double luminance(const QColor& c) {
    // The curve has a straight piece near black and a power above it. A channel of 0.02 becomes
    // about 0.0015 by division, one of 0.5 becomes about 0.214 by the power.
    const auto linear = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    // The weights add up to 1, so a grey's luminance is simply the linear value of its one channel
    // level.
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

// WCAG contrast ratio, the same whichever colour comes first. It runs from 1 for equal colours to
// (1 + 0.05) / (0 + 0.05) = 21 for white on black; the 0.05 also keeps the division away from
// zero.
double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A dark palette of the kind qt6ct's and Adwaita's dark schemes hand Qt.
QPalette darkPalette() {
    // This constructor works out the other roles from the one colour given, and uses it for the
    // window background too. The roles set below replace derived ones that the tests depend on.
    QPalette p(QColor(0x35, 0x35, 0x35));
    // With this text the contrast is about 10.6 on the window colour and 13.4 on the base colour,
    // both above the 7 that companions_follow_the_palette asks for.
    const QColor text(0xee, 0xee, 0xee);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(role, text);
    // Base differs from the window colour, as in real dark themes, but only by a contrast of about
    // 1.27, so a pane drawn in either passes the background check.
    p.setColor(QPalette::Base, QColor(0x24, 0x24, 0x24));
    return p;
}

// What a widget shows: its most frequent colour (the background), and the strongest contrast any
// of its pixels has against that.
struct Looks {
    QColor background;
    // Stays 0 if no pixel was counted; an image of a single colour gives 1, the contrast of a
    // colour with itself.
    double textContrast = 0.0;
};

// Counts the pixels per colour, picks the commonest as background, then compares it with every
// colour found. Antialiased edges add in-between shades, but taking the maximum lets the full text
// colour win over them.
Looks looksOf(QWidget* w) {
    // RGB32 has no alpha, so pixels of the same red, green and blue fall under one key.
    const QImage image = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) ++counts[image.pixel(x, y)];
    // Zero serves as "none yet": pixels of an RGB32 image read back with full alpha, so even black
    // is 0xff000000 and zero is not a key. Its count is therefore 0 and the first entry replaces
    // it.
    QRgb most = 0;
    // On an exact tie the colour met first in the hash stays, and that order is not fixed.
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > counts.value(most)) most = it.key();
    Looks looks{QColor(most)};
    // Works through distinct colours rather than pixels, so the costly power function runs once
    // per shade.
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        looks.textContrast = std::max(looks.textContrast, contrast(QColor(it.key()), QColor(most)));
    return looks;
}
}  // namespace

// Private slots are the tests; a slot ending in _data fills the table for the test of the same
// name, which then runs once per row. The temporary directory is a member so that it outlasts all
// the tests that store preferences.
class TestCompanions : public QObject {
    Q_OBJECT
    QTemporaryDir config;

    // The cast is unchecked and relies on introWindow() giving an IntroductionWindow. A null
    // pointer stays null, which callers use to ask whether the window exists yet.
    static IntroductionWindow* intro() {
        return static_cast<IntroductionWindow*>(CompanionCommands::introWindow());
    }

private slots:
    // Runs once before the tests and gives them a known start: own configuration directory,
    // default translations, reset store, initial preference values.
    void initTestCase() {
        QVERIFY(config.isValid());
        // Has to come before the store is reset and filled, so that a configuration path looked up
        // from here on leads to the temporary directory and not to the user's own settings.
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        LocalizedStrings::installTranslations();
        PreferenceStore::resetForTesting();
        Preferences().saveInitialValues();
    }

    void intro_pages_count_and_next_stops_on_the_last() {
        CompanionCommands::showIntroWindow();
        auto* w = intro();
        QVERIFY(w->isVisible());
        // QCOMPARE wants both sides of one type, hence the qint64 around the constant.
        QCOMPARE(w->totalTabs(), qint64(IntroductionWindow::kPageCount));
        QCOMPARE(w->pageCounterLabel()->text(), QStringLiteral("Page 1 of 5"));
        QVERIFY(w->nextButton()->isEnabled());
        auto* firstTitle = w->tabView()->widget(0)->findChild<QLabel*>("IntroPageTitleText01");
        QCOMPARE(firstTitle->text(), qtTrId("IntroPageTitleText01"));

        // Starting on index 0, four clicks reach index 4, which the counter shows as page 5
        // because it counts from one.
        for (int i = 0; i < 4; ++i) QTest::mouseClick(w->nextButton(), Qt::LeftButton);
        QCOMPARE(w->selectedTabIndex(), qint64(4));
        QCOMPARE(w->pageCounterLabel()->text(), QStringLiteral("Page 5 of 5"));
        QVERIFY(!w->nextButton()->isEnabled());
        auto* lastContent = w->tabView()->widget(4)->findChild<QLabel*>("IntroPageContentText05");
        QCOMPARE(lastContent->text(), qtTrId("IntroPageContentText05"));
        // A disabled button ignores clicks, so the handler is called directly to show that it
        // stops at the end by itself, too.
        w->handleNextButton();  // nothing beyond the last page
        QCOMPARE(w->selectedTabIndex(), qint64(4));

        // Picking a page directly updates the counter, Next and the page's texts.
        w->tabView()->setCurrentIndex(2);
        QCOMPARE(w->pageCounterLabel()->text(), QStringLiteral("Page 3 of 5"));
        QVERIFY(w->nextButton()->isEnabled());
        QCOMPARE(w->tabView()->widget(2)->findChild<QLabel*>("IntroPageTitleText03")->text(),
                 qtTrId("IntroPageTitleText03"));

        // The same window comes back, filled anew.
        CompanionCommands::showIntroWindow();
        QCOMPARE(intro(), w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Welcome to Mirevo"));
    }

    void intro_key_without_a_label_changes_nothing() {
        auto* w = intro();
        w->tabView()->setCurrentIndex(0);
        auto* title = w->tabView()->widget(0)->findChild<QLabel*>("IntroPageTitleText01");
        const QString before = title->text();
        // The format takes the page number in two digits, as in IntroPageTitleText01 for the first
        // page. With this key no label matches, and the update must leave the existing text alone.
        w->setTabItemTitleKeyFmt(QStringLiteral("NoSuchPageKey%02d"));
        w->updateTabViewItems();
        QCOMPARE(title->text(), before);
        // The window is shared with later tests, so the working format goes back in.
        w->setTabItemTitleKeyFmt(QStringLiteral("IntroPageTitleText%02d"));
    }

    // The introduction comes on its own at the first start and after an upgrade, then only
    // from the menu unless its box asks for every start.
    void intro_shows_once_per_start_or_upgrade_unless_asked_every_time() {
        // Earlier tests may have left the window open, which would make the wait for it to appear
        // succeed at once.
        if (intro()) intro()->hide();
        // Neither the initial values nor showing the window from the command may write this key:
        // its absence is what marks a first start.
        QVERIFY(!PreferenceStore::valueExistsForKey("OmIntroScreenWindowAllowed"));
        // The scheduled showing is tied to this object's life; the end of the test deletes such an
        // object early to show that the showing is then dropped.
        QObject guard;
        QVERIFY(CompanionCommands::scheduleIntroWindowIfAllowed(&guard));  // the first start
        QTRY_VERIFY_WITH_TIMEOUT(intro() && intro()->isVisible(), 5000);
        auto* w = intro();
        QVERIFY(!w->showEveryTimeCheckBox()->isChecked());
        QTest::mouseClick(w->doneButton(), Qt::LeftButton);
        QVERIFY(!w->isVisible());
        QVERIFY(PreferenceStore::valueExistsForKey("OmIntroScreenWindowAllowed"));
        QVERIFY(!PreferenceStore::introScreenWindowAllowed());
        QVERIFY(!CompanionCommands::scheduleIntroWindowIfAllowed(&guard));
        // Proves something only while it is longer than the delay before a scheduled window
        // appears; if that delay grows, this wait and the one at the end must grow with it.
        QTest::qWait(1300);
        QVERIFY(!w->isVisible());

        // Closed without Done, it still came only once.
        PreferenceStore::setIntroScreenWindowAllowed(true);  // what an upgrade does
        QVERIFY(CompanionCommands::scheduleIntroWindowIfAllowed(&guard));
        QTRY_VERIFY_WITH_TIMEOUT(w->isVisible(), 5000);
        // Done is not pressed here, so the permission has to be used up by the scheduled showing
        // or the closing, and the next schedule is refused.
        w->close();
        QVERIFY(!CompanionCommands::scheduleIntroWindowIfAllowed(&guard));

        // Ticked, it comes at every start and says so.
        CompanionCommands::showIntroWindow();
        // The click toggles the box, so this relies on it being clear when the window opens.
        QTest::mouseClick(w->showEveryTimeCheckBox(), Qt::LeftButton);
        QTest::mouseClick(w->doneButton(), Qt::LeftButton);
        QVERIFY(PreferenceStore::introScreenWindowAllowed());
        // Two rounds show that the permission survives being used, which a single start could not
        // tell. Hiding the window leaves the stored choice as it is.
        for (int start = 0; start < 2; ++start) {
            QVERIFY(CompanionCommands::scheduleIntroWindowIfAllowed(&guard));
            QTRY_VERIFY_WITH_TIMEOUT(w->isVisible(), 5000);
            QVERIFY(w->showEveryTimeCheckBox()->isChecked());
            w->hide();
        }

        // A start-up that is gone before the delay ends shows nothing.
        auto* shortLived = new QObject;
        // Scheduling still succeeds, since the box was left ticked; it is the deletion that must
        // stop the window from appearing.
        QVERIFY(CompanionCommands::scheduleIntroWindowIfAllowed(shortLived));
        delete shortLived;
        QTest::qWait(1300);
        QVERIFY(!w->isVisible());
    }

    void user_guide_shows_the_built_guide() {
        CompanionCommands::showUserGuideWindow();
        auto* guide = static_cast<GuideWindow*>(CompanionCommands::userGuideWindow());
        QVERIFY(guide);
        QVERIFY(guide->documentShown());
        // isHidden() asks about the label's own state, so it does not depend on whether the window
        // around it is on screen.
        QVERIFY(guide->errorLabel()->isHidden());
        QCOMPARE(guide->windowTitle(), QStringLiteral("Mirevo User Guide"));
        // The sections of the page, in order, as the contents list.
        QCOMPARE(guide->contents()->count(), 9);
        QCOMPARE(guide->contents()->item(0)->text(), QStringLiteral("1. Welcome"));
        QCOMPARE(guide->contents()->item(8)->text(),
                 QStringLiteral("9. Where Mirevo keeps things"));
        // Codes are filled in and the text is there for a screen reader.
        const QString text = guide->browser()->toPlainText();
        // The opening of a placeholder left in the text would mean that a code was not filled in.
        QVERIFY(!text.contains(QStringLiteral("{{code:")));
        QVERIFY(text.contains(QStringLiteral("A magic code is the whole pattern")));
        QVERIFY(!guide->browser()->accessibleName().isEmpty());
        // A picture is made at twice its size on the page and brought down to the screen's.
        const QVariant picture = guide->browser()->loadResource(
            QTextDocument::ImageResource, QUrl(QStringLiteral("pattern-11-150.png")));
        const QImage image = picture.value<QImage>();
        // The 150 is in page units: on a screen with ratio 1 the image is 150 x 150 pixels, with
        // ratio 2 it is 300 x 300.
        QCOMPARE(image.size(), (QSizeF(150, 150) * guide->devicePixelRatioF()).toSize());
        CompanionCommands::showUserGuideWindow();
        QCOMPARE(CompanionCommands::userGuideWindow(), guide);
        guide->close();
    }

    void user_guide_contents_follow_the_reading() {
        CompanionCommands::showUserGuideWindow();
        auto* guide = static_cast<GuideWindow*>(CompanionCommands::userGuideWindow());
        // Scroll positions depend on the laid-out page, so the window must be on screen before
        // they are compared.
        QVERIFY(QTest::qWaitForWindowExposed(guide));
        QScrollBar* bar = guide->browser()->verticalScrollBar();
        // Rows count from zero, so row 4 is section 5. Changing the row alone must scroll the page
        // and move the text cursor to the heading.
        guide->contents()->setCurrentRow(4);
        QVERIFY(bar->value() > 0);
        QCOMPARE(guide->browser()->textCursor().block().text(), QStringLiteral("5. Bookmarks"));
        guide->contents()->setCurrentRow(0);
        const int first = bar->value();
        guide->showSection(6);
        QVERIFY(bar->value() > first);
        QCOMPARE(guide->contents()->currentRow(), 6);  // scrolling by hand marks the section too
        // Moves only the scroll bar, as a user would, so the marked row can change only if the
        // list follows the bar.
        bar->setValue(0);
        QCOMPARE(guide->contents()->currentRow(), 0);
        guide->close();
    }

    void user_guide_search_moves_through_matches_and_wraps() {
        CompanionCommands::showUserGuideWindow();
        auto* guide = static_cast<GuideWindow*>(CompanionCommands::userGuideWindow());
        // The guide window is shared and keeps its cursor, so the search must be given a fixed
        // place to start.
        guide->browser()->moveCursor(QTextCursor::Start);
        // Capitals on purpose: the match below is found in whatever case the guide writes it.
        guide->searchField()->setText(QStringLiteral("MAGIC CODE"));
        QVERIFY(guide->findNext());
        // After a find the cursor stands at the end of the selected match, so positions compare as
        // places of whole matches.
        const int first = guide->browser()->textCursor().position();
        QCOMPARE(guide->browser()->textCursor().selectedText().toLower(),
                 QStringLiteral("magic code"));
        QVERIFY(guide->findNext());
        QVERIFY(guide->browser()->textCursor().position() > first);
        // The second match is selected at this point, so one step back lands on the first again.
        // The next step back has nothing before it and must wrap to the last match, which lies
        // further on.
        QVERIFY(guide->findNext(QTextDocument::FindBackward));
        QCOMPARE(guide->browser()->textCursor().position(), first);
        QVERIFY(guide->findNext(QTextDocument::FindBackward));  // round the start to the last
        QVERIFY(guide->browser()->textCursor().position() > first);
        QVERIFY(guide->searchStatus()->text().isEmpty());

        guide->searchField()->setText(QStringLiteral("no such words in any guide"));
        QVERIFY(!guide->findNext());
        QCOMPARE(guide->searchStatus()->text(), qtTrId("kUserGuideSearchNotFound"));
        // Leaves the shared window without the failed search for the tests that follow.
        guide->searchField()->clear();
        guide->close();
    }

    // German users get the German guide, sections and all.
    void user_guide_follows_the_language() {
        QVERIFY(LocalizedStrings::installTranslations(QLocale(QLocale::German)) > 0);
        CompanionCommands::showUserGuideWindow();
        auto* guide = static_cast<GuideWindow*>(CompanionCommands::userGuideWindow());
        // What the German guide shows is copied into locals first, because the language and the
        // window are put back before anything is checked.
        const bool shown = guide->documentShown();
        const QString title = guide->windowTitle();
        // item(0) is null on an empty list, so the count is asked first and a guide without
        // sections fails as a plain comparison.
        const QString first = guide->contents()->count() ? guide->contents()->item(0)->text() : "";
        guide->close();
        // A failing check returns from the function at once. Restoring English and showing the
        // guide again before the checks keeps later tests from meeting a German window.
        LocalizedStrings::installTranslations();
        CompanionCommands::showUserGuideWindow();
        guide->close();
        QVERIFY(shown);
        QCOMPARE(title, QStringLiteral("Mirevo-Handbuch"));
        QCOMPARE(first, QStringLiteral("1. Willkommen"));
        QCOMPARE(guide->contents()->item(0)->text(), QStringLiteral("1. Welcome"));
    }

    // Each language's guide tells of the commands and switches the app has, by the names the
    // app shows in that language, gives every picture a text for those who cannot see it, and
    // no longer tells of the old 600-pixel limit.
    void user_guide_tells_what_the_app_does_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::newRow("English") << QLocale(QLocale::English);
        QTest::newRow("German") << QLocale(QLocale::German);
    }
    void user_guide_tells_what_the_app_does() {
        QFETCH(QLocale, locale);
        QVERIFY(LocalizedStrings::installTranslations(locale) > 0);
        // Translation keys rather than words, so one list serves both languages.
        const char* const named[] = {
            "kMenuBookmarkLibrary", "kLibraryFilterPlaceholder", "kLibraryOrderNewest",
            "kLibraryOrderByName", "kLibraryImportButton", "kLibraryExportButton",
            "kMenuPaste", "kMenuPrint", "kPrintTile", "kShareMenuCopyLink",
            "kPrefsReminderNotes", "kIntroSheetShowEveryTime", "kPrefsCropMarksOnPrints"};
        QStringList names;
        // Menu and button texts carry & before their shortcut letter, which the guide's prose does
        // not. The texts must be fetched while the row's language is installed.
        for (const char* key : named) names << LocalizedStrings::text(key).remove('&');
        // The name differs by language and is part of the resource path read further down, so it
        // too is fetched before the language is put back.
        const QString docName = LocalizedStrings::text("kUserGuideDocName_macos");
        CompanionCommands::showUserGuideWindow();
        auto* guide = static_cast<GuideWindow*>(CompanionCommands::userGuideWindow());
        // Runs of spaces and line breaks become single spaces, so a name is found even where the
        // text breaks within it.
        const QString text = guide->browser()->toPlainText().simplified();
        guide->close();
        LocalizedStrings::installTranslations();

        for (const QString& name : names) QVERIFY2(text.contains(name), qPrintable(name));
        for (const char* command : {"mirevo bookmarks", "--bookmark NAME", "code --link"})
            QVERIFY2(text.contains(QLatin1String(command)), command);
        QVERIFY(!text.contains(QStringLiteral("600")));

        // Reads the page's source, since attributes of the picture tags do not show up in the
        // browser's plain text.
        QFile page(QStringLiteral(":/guide/%1/index.html").arg(docName));
        QVERIFY(page.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(page.readAll());
        static const QRegularExpression image(QStringLiteral("<img\\b[^>]*>"));
        static const QRegularExpression alt(QStringLiteral("\\balt=\"[^\"]*\\S[^\"]*\""));
        int images = 0;
        // The count goes up in the loop header, once per tag that passed.
        for (auto it = image.globalMatch(html); it.hasNext(); ++images) {
            const QString tag = it.next().captured();
            QVERIFY2(alt.match(tag).hasMatch(), qPrintable(tag));
        }
        // Without a least number, a page with no pictures, or a pattern that found none, would
        // pass the loop above unnoticed.
        QVERIFY(images >= 8);
    }

    void user_guide_missing_or_empty_document_shows_the_error_label_data() {
        QTest::addColumn<QString>("path");
        QTest::newRow("missing resource") << QStringLiteral(":/guide/NoSuchGuide/index.html");
        QTest::newRow("missing file") << QStringLiteral("/nonexistent/guide.html");
        QTest::newRow("empty file") << QStringLiteral("EMPTY");
        QTest::newRow("empty address") << QString();
    }
    void user_guide_missing_or_empty_document_shows_the_error_label() {
        QFETCH(QString, path);
        QTemporaryDir dir;
        // EMPTY is a marker, not a path: the temporary directory is not known when the table is
        // built, so the real path is put in here. Opening for writing creates the file with no
        // bytes in it.
        if (path == QLatin1String("EMPTY")) {
            path = dir.filePath("index.html");
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        // A window of its own, owned here, so the broken address does not reach the guide the
        // other tests share.
        std::unique_ptr<GuideWindow> guide(GuideWindow::makeWindow());
        guide->setUserGuideURL(path);
        guide->showWindow();
        QVERIFY(!guide->documentShown());
        QVERIFY(guide->errorLabel()->isVisible());
        QVERIFY(!guide->browser()->isVisible());
        QVERIFY(!guide->searchField()->isEnabled());
        QCOMPARE(guide->contents()->count(), 0);
        QCOMPARE(guide->errorLabel()->text(), qtTrId("kUserGuideMissingText"));
    }

    // Speeds are held between 0.01 and 1.0, and the timer interval is the stored speed times 100
    // in milliseconds: 0.15 gives 15 ms, while 5.0 is cut to 1.0 and gives 100 ms. A larger number
    // therefore means a slower roll.
    void credits_scroll_speed_is_kept_in_range_data() {
        QTest::addColumn<double>("speed");
        QTest::addColumn<double>("stored");
        QTest::addColumn<int>("intervalMs");
        QTest::newRow("negative") << -1.0 << 0.01 << 1;
        QTest::newRow("zero") << 0.0 << 0.01 << 1;
        QTest::newRow("about box") << 0.15 << 0.15 << 15;
        QTest::newRow("default") << 0.2 << 0.2 << 20;
        QTest::newRow("too slow") << 5.0 << 1.0 << 100;
    }
    void credits_scroll_speed_is_kept_in_range() {
        QFETCH(double, speed);
        QFETCH(double, stored);
        QFETCH(int, intervalMs);
        CreditsRoll view;
        // The speed before anything is set.
        QCOMPARE(view.timerSpeed(), 0.2);
        view.setScrollSpeed(speed);
        QCOMPARE(view.timerSpeed(), stored);
        view.startTimer();
        QCOMPARE(view.timerIntervalMs(), intervalMs);
    }

    void credits_rise_from_below_and_a_click_pauses_them() {
        CreditsRoll view;
        view.resize(200, 100);
        view.setAttrString(QStringLiteral("<p>one</p><p>two</p><p>three</p>"));
        const QRectF start = view.textRect();
        // An empty text is 50 high, as checked at the end of this test, so three paragraphs must
        // exceed that.
        QVERIFY(start.height() > 50.0);
        QCOMPARE(start.bottom(), 0.0);  // just above the top edge, out of sight

        // With a view 100 high, the text goes to 100 at the bottom edge and then up by one, hence
        // 99.
        view.scrollOneStep();  // out of sight: comes round from below, then rises one unit
        QCOMPARE(view.textRect().top(), 99.0);
        view.scrollOneStep();
        QCOMPARE(view.textRect().top(), 98.0);

        QTest::mouseClick(&view, Qt::LeftButton);
        QVERIFY(view.pauseScrolling());
        // The step itself checks the pause, so even a direct call moves nothing; after the second
        // click it goes on from 98 to 97.
        view.scrollOneStep();
        QCOMPARE(view.textRect().top(), 98.0);
        QTest::mouseClick(&view, Qt::LeftButton);
        view.scrollOneStep();
        QCOMPARE(view.textRect().top(), 97.0);

        // New text stops the roll and clears the pause; the first draw starts it again.
        QTest::mouseClick(&view, Qt::LeftButton);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.setAttrString(QString());
        QVERIFY(!view.pauseScrolling());
        QCOMPARE(view.textRect().height(), 50.0);
        // repaint() paints before it returns, so the timer can be checked right after it, with no
        // wait.
        view.repaint();
        QVERIFY(view.timerRunning());
    }

    void about_box_details_switch_the_credits() {
        CompanionCommands::showAboutWindow();
        auto* about = static_cast<AboutDialog*>(CompanionCommands::aboutWindow());
        QVERIFY(about && about->isVisible());
        QCOMPARE(about->windowTitle(), qtTrId("AboutWindowTitle"));
        // The about box sets its own speed, faster than the roll's default of 0.2.
        QCOMPARE(about->creditsView()->timerSpeed(), 0.15);
        QVERIFY(!about->detailsCheckBox()->isChecked());
        const QString shortCredits = about->creditsView()->plainText();
        QVERIFY(shortCredits.contains("Mirevo"));

        QTest::mouseClick(about->detailsCheckBox(), Qt::LeftButton);
        QVERIFY(about->showDetails());
        const QString details = about->creditsView()->plainText();
        QVERIFY(details != shortCredits);
        QVERIFY(details.contains("Libraries"));
        QCOMPARE(about->creditsView()->textRect().bottom(), 0.0);  // restarted from the top

        about->close();
        CompanionCommands::showAboutWindow();
        QCOMPARE(CompanionCommands::aboutWindow(), about);
        QVERIFY(about->showDetails());  // kept while the process lives
        about->close();
    }

    // The about box, its credits, the guide and the introduction draw on the theme's colours, in
    // light and dark alike and when the theme changes while they are open.
    void companions_follow_the_palette_data() {
        QTest::addColumn<int>("which");
        QTest::addColumn<bool>("dark");
        // The order must match the array of widgets in the test, which uses the same index.
        const char* names[] = {"about", "credits", "guide", "introduction"};
        for (int which = 0; which < 4; ++which) {
            QTest::addRow("%s light", names[which]) << which << false;
            QTest::addRow("%s dark", names[which]) << which << true;
        }
    }
    void companions_follow_the_palette() {
        QFETCH(int, which);
        QFETCH(bool, dark);
        const QPalette light = QApplication::palette();
        CompanionCommands::showAboutWindow();
        CompanionCommands::showUserGuideWindow();
        CompanionCommands::showIntroWindow();
        auto* about = static_cast<AboutDialog*>(CompanionCommands::aboutWindow());
        auto* guide = static_cast<GuideWindow*>(CompanionCommands::userGuideWindow());
        // The guide's text is painted on the browser's viewport, so that is grabbed, without
        // scroll bars or contents list.
        QWidget* const shown[] = {about, about->creditsView(), guide->browser()->viewport(),
                                  intro()};
        QWidget* w = shown[which];
        if (which == 1) {
            // Credits rise from below the bottom edge: bring the first lines into sight.
            about->creditsView()->scrollOneStep();
            // From its starting place, in a view 100 high, the first step puts the top at 99 and
            // the next 50 bring it to 49, halfway up.
            for (int i = 0; i < w->height() / 2; ++i) about->creditsView()->scrollOneStep();
        }
        // The windows are already open, so the dark rows test a change of theme in mid-use and not
        // just the colours at creation.
        if (dark) QApplication::setPalette(darkPalette());
        QCoreApplication::processEvents();
        // palette() returns a copy, which the reference keeps alive, so it still holds the tested
        // colours after the light palette is back.
        const QPalette& now = QApplication::palette();
        const Looks looks = looksOf(w);
        // Palette and windows are put back before the checks, as a failing check would leave the
        // function with the dark theme still set.
        QApplication::setPalette(light);
        for (QWidget* open : {static_cast<QWidget*>(about), static_cast<QWidget*>(guide),
                              static_cast<QWidget*>(intro())})
            open->close();
        // The palette's own colours, or the near shades a style draws panes in.
        const double off = std::min(contrast(looks.background, now.color(QPalette::Window)),
                                    contrast(looks.background, now.color(QPalette::Base)));
        // An exact match gives 1. A pane left white under the dark palette would give about 12
        // here and fail clearly.
        QVERIFY2(off < 1.4, qPrintable(looks.background.name()));
        QVERIFY2(looks.textContrast >= 7.0, qPrintable(QString::number(looks.textContrast)));
    }

    // With the desktop's font half as large again, each companion still fits a 1280 x 720 screen
    // shown at that scale (853 x 480 points, less a title bar), and the about box widens with
    // its text rather than wrapping it into a column.
    void companions_fit_a_small_screen_at_a_larger_font() {
        const QFont normal = QApplication::font();
        // Built before the font changes, as the yardstick for the width. The dialogs in this test
        // are its own, because the shared ones were made with the normal font.
        AboutDialog normalAbout;
        normalAbout.showWindow();
        const int normalWidth = normalAbout.width();
        normalAbout.close();
        QFont larger = normal;
        larger.setPointSizeF(normal.pointSizeF() * 1.5);
        QApplication::setFont(larger);
        AboutDialog about;
        about.showWindow();
        IntroductionWindow introduction(QStringLiteral("largerIntroduction"));
        std::unique_ptr<GuideWindow> guide(GuideWindow::makeWindow());
        // 1280 / 1.5 is about 853 and 720 / 1.5 is 480; less 32 for the title bar, 448 points of
        // height remain.
        const QSize room(853, 480 - 32);
        for (QWidget* w : {static_cast<QWidget*>(&about), static_cast<QWidget*>(&introduction),
                           static_cast<QWidget*>(guide.get())}) {
            // The least size the layout can be squeezed to, not the size the window opens at, so
            // windows that were not shown can be measured too.
            const QSize least = w->minimumSizeHint();
            QVERIFY2(least.width() <= room.width() && least.height() <= room.height(),
                     qPrintable(QStringLiteral("%1: %2x%3")
                                    .arg(w->objectName())
                                    .arg(least.width())
                                    .arg(least.height())));
        }
        const int aboutWidth = about.width();
        about.close();
        QApplication::setFont(normal);
        // Somewhat below the font's factor of 1.5, since margins and the like need not grow with
        // the text: a box 400 wide must reach 560.
        QVERIFY2(aboutWidth >= normalWidth * 1.4, qPrintable(QString::number(aboutWidth)));
    }

    // Each companion stays over the main window, opens centred on it and closes on Esc.
    void companions_are_transient_centred_and_close_on_escape_data() {
        QTest::addColumn<int>("which");
        QTest::newRow("about") << 0;
        QTest::newRow("guide") << 1;
        QTest::newRow("introduction") << 2;
        QTest::newRow("preferences") << 3;
    }
    void companions_are_transient_centred_and_close_on_escape() {
        QFETCH(int, which);
        Preferences preferences;
        CompanionCommands::setPreferences(&preferences);
        QMainWindow main;
        main.setGeometry(60, 50, 640, 480);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        using Show = void (*)(QObject*);
        using Find = QWidget* (*)();
        // Both arrays follow the row numbers of the data table; a new companion needs its place in
        // all three.
        const Show shows[] = {
            CompanionCommands::showAboutWindow, CompanionCommands::showUserGuideWindow,
            CompanionCommands::showIntroWindow, CompanionCommands::showAppPrefsWindow};
        const Find finds[] = {CompanionCommands::aboutWindow, CompanionCommands::userGuideWindow,
                              CompanionCommands::introWindow, CompanionCommands::prefsWindow};
        // A window that is still open might keep its old place, so it is closed first and has to
        // be placed anew over this main window.
        if (QWidget* open = finds[which]()) open->close();  // left open by an earlier test
        shows[which](nullptr);
        QWidget* w = finds[which]();
        QVERIFY(w && w->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // The command got no window, only null, so the companion must have found the main window
        // by itself.
        QCOMPARE(w->windowHandle()->transientParent(), main.windowHandle());
        // Wholly on the main window's screen, and centred on the main window where that fits.
        const QRect room = main.screen()->availableGeometry();
        QVERIFY2(room.contains(w->frameGeometry()), qPrintable(QStringLiteral("%1x%2+%3+%4")
                                                                   .arg(w->frameGeometry().width())
                                                                   .arg(w->frameGeometry().height())
                                                                   .arg(w->frameGeometry().x())
                                                                   .arg(w->frameGeometry().y())));
        // Where the window would lie if exactly centred. If part of that falls outside the screen,
        // centring is not asked for, only that the window is wholly visible.
        QRect centred = w->frameGeometry();
        centred.moveCenter(main.frameGeometry().center());
        if (room.contains(centred))
            QVERIFY(
                (w->frameGeometry().center() - main.frameGeometry().center()).manhattanLength() <=
                4);
        // Makes the companion the active window first, as it would be when a user presses Esc.
        QApplication::setActiveWindow(w);
        QTest::keyClick(w, Qt::Key_Escape);
        QTRY_VERIFY(!w->isVisible());
        // The preferences object is a local of this test, so the commands must let go of it before
        // it is destroyed.
        CompanionCommands::setPreferences(nullptr);
    }
};

QTEST_MAIN(TestCompanions)
#include "tst_companions.moc"
