// The user's language: catalogues picked from the environment as a real start picks them, the
// English tables under the others, Qt's own texts, and German tables that match the English.
#include <map>

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include "app/app/applicationcontroller.h"
#include "app/app/mirevoapp.h"
#include "app/common/localizedstrings.h"
#include "app/mainwindow/mainwindow.h"
#include "core/prefs/preferencestore.h"

using namespace mirevo;

namespace {

// Set in the environment of a copy of this program that only reports what a start shows.
constexpr const char* kProbeVariable = "MIREVO_LANGUAGE_PROBE";

// The copy's report: the menu bar's titles, each menu's items, and Qt's own Cancel.
int runProbe(int argc, char** argv) {
    // Run only in the child process that probe() starts. It reports one text a line, fields parted
    // by tabs with the kind of line first, and probe() reads exactly that layout back.
    QApplication app(argc, argv);
    mirevoInitAppResources();
    // Called without a locale, so the language comes from the child's environment, which is what
    // the rows vary. It has to happen before the window is built and its texts are read.
    LocalizedStrings::installTranslations();
    PreferenceStore::resetForTesting();
    QString report;
    {
        // The block ends the controller, its window and the two widgets before the report is
        // written and while the application object still exists.
        ApplicationController controller;
        controller.openMainWindow();
        for (QAction* bar : controller.mainWindow()->menuBar()->actions()) {
            if (bar->menu() == nullptr) continue;
            report += QStringLiteral("menu\t%1\n").arg(bar->text());
            for (QAction* item : bar->menu()->actions()) {
                if (!item->isSeparator())
                    report += QStringLiteral("item\t%1\t%2\n").arg(bar->text(), item->text());
            }
        }
        // The button's text comes from Qt's own catalogue and not from the program's tables, so it
        // shows whether Qt was switched to the same language.
        QDialogButtonBox buttons(QDialogButtonBox::Cancel);
        report +=
            QStringLiteral("cancel\t%1\n").arg(buttons.button(QDialogButtonBox::Cancel)->text());
        // A spin box writes its number with the default locale. Two decimals keep 5.08 whole, so
        // the only difference left is the decimal sign: 5,08 or 5.08.
        QDoubleSpinBox number;
        number.setDecimals(2);
        number.setValue(5.08);
        report += QStringLiteral("number\t%1\n").arg(number.text());
    }
    QFile out;
    // Any exit code but 0 makes probe() hand back an empty result.
    if (!out.open(stdout, QIODevice::WriteOnly)) return 2;
    out.write(report.toUtf8());
    return 0;
}

// The child's report once parsed. All fields stay empty when the child failed, so a test has to
// check for content before it concludes anything from an absence.
struct Probe {
    QStringList menus;
    // Keyed by the menu's title with its ampersand, such as "&Edit". A menu that holds nothing but
    // separators has no entry.
    std::map<QString, QStringList> items;
    QString cancel;
    QString number;  // 5.08 as a spin box shows it
};

// Gives the letter after the first single ampersand in lower case, or an empty string if there is
// none: "&Datei" gives "d". An ampersand at the very end marks nothing, since the loop stops one
// short of it.
QString mnemonicOf(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&')) continue;
        if (text[i + 1] != QLatin1Char('&')) return text[i + 1].toLower();
        // A doubled ampersand stands for a visible one. Stepping over its second half keeps "A
        // &&B" from being read as having the mnemonic b.
        ++i;
    }
    return {};
}

// Returns the later texts of each clash and not the first: "&Open" and "&Options" give just
// "&Options". Texts without a mnemonic cannot clash.
QStringList duplicateMnemonics(const QStringList& texts) {
    QStringList seen, duplicates;
    for (const QString& text : texts) {
        const QString key = mnemonicOf(text);
        if (key.isEmpty()) continue;
        if (seen.contains(key)) duplicates << text;
        seen << key;
    }
    return duplicates;
}

// One table's entries: id to text.
std::map<QString, QString> readTable(const QString& path) {
    // A file that cannot be opened gives an empty map, the same as a table without entries, so the
    // caller must check for emptiness.
    std::map<QString, QString> entries;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return entries;
    QXmlStreamReader xml(&file);
    QString id;
    while (!xml.atEnd()) {
        // This also returns false at each closing tag, so false does not mean the end of the file.
        // atEnd() decides that, and it turns true on a parse error too.
        if (!xml.readNextStartElement()) continue;
        if (xml.name() == u"message") {
            // Kept until the translation element inside this message is reached, which then files
            // its text under this id.
            id = xml.attributes().value(QStringLiteral("id")).toString();
        } else if (xml.name() == u"translation") {
            // An unfinished entry would be left out of the built table.
            const bool unfinished = xml.attributes().value(QStringLiteral("type")) == u"unfinished";
            // Reading the text moves the reader on to the closing tag, so the type attribute has
            // to be taken before it.
            const QString text = xml.readElementText();
            entries[id] = unfinished ? QString() : text;
        }
    }
    return entries;
}

// Sorted, so a translation may reorder its markers: "%1 of %2" and "%2: %1" both give %1, %2.
// Repeats are kept and count, and %L1 differs from %1.
QStringList placeholdersOf(const QString& text) {
    static const QRegularExpression marker(QStringLiteral("%L?\\d{1,2}"));
    QStringList found;
    for (const QRegularExpressionMatch& m : marker.globalMatch(text)) found << m.captured();
    found.sort();
    return found;
}

}  // namespace

// Checks languages in three ways: by starting copies of this program under a chosen environment,
// by switching the language within this process, and by reading the source tables as XML. The
// temporary directory keeps settings away from the user's own.
class TestLanguages : public QObject {
    Q_OBJECT
    QTemporaryDir home_;

    // `locale` holds NAME=value pairs for the locale variables; the others are cleared.
    Probe probe(const QStringList& locale) {
        // The locale variables are removed before the row's own are added; the other way round the
        // row's values would be lost, and without the removal the tester's own locale would leak
        // in.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
            env.remove(QString::fromLatin1(name));
        // Splits at the first equals sign: "LANG=de_DE.UTF-8" becomes LANG and de_DE.UTF-8. The
        // value runs to the end of the string, further equals signs included.
        for (const QString& pair : locale)
            env.insert(pair.section(u'=', 0, 0), pair.section(u'=', 1));
        // main() looks for this variable and reports instead of running the tests, which also
        // keeps the child from starting children of its own.
        env.insert(QString::fromLatin1(kProbeVariable), QStringLiteral("1"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home_.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_STATE_HOME"), home_.filePath(QStringLiteral("state")));
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(QCoreApplication::applicationFilePath(), {});
        Probe result;
        // On a timeout or a failing exit code the result stays empty, so the caller's checks fail,
        // and the child's error output lands in the test log to say why.
        if (!process.waitForFinished(120000) || process.exitCode() != 0) {
            qWarning().noquote() << process.readAllStandardError();
            return result;
        }
        const QString report = QString::fromUtf8(process.readAllStandardOutput());
        for (const QString& line : report.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QStringList parts = line.split(QLatin1Char('\t'));
            // Lines with an unknown kind or the wrong number of fields are ignored. Items are
            // gathered under the title of the menu they came from, in the order shown.
            if (parts[0] == u"menu" && parts.size() == 2) result.menus << parts[1];
            if (parts[0] == u"item" && parts.size() == 3) result.items[parts[1]] << parts[2];
            if (parts[0] == u"cancel" && parts.size() == 2) result.cancel = parts[1];
            if (parts[0] == u"number" && parts.size() == 2) result.number = parts[1];
        }
        return result;
    }

    static QString tableDir() {
        // Finds one table known to exist, then cuts off the file name to leave the directory.
        return QFINDTESTDATA("../../resources/translations/mirevo_app_en.ts").section(u'/', 0, -2);
    }

private slots:
    void initTestCase() {
        QVERIFY(home_.isValid());
        qputenv("XDG_CONFIG_HOME", home_.filePath(QStringLiteral("config")).toUtf8());
        mirevoInitAppResources();
    }
    // The tests in this process switch its language, so English is put back at the end.
    void cleanupTestCase() { LocalizedStrings::installTranslations(QLocale(QLocale::English)); }

    void menusAndQtFollowTheEnvironment_data() {
        QTest::addColumn<QStringList>("env");
        QTest::addColumn<bool>("german");
        // Numbers as the windows' language writes them, unless the system's locale is of that
        // language (its region's ways then hold); the C locale has no language of its own.
        QTest::addColumn<QString>("number");
        QTest::newRow("LANGUAGE=de")
            << QStringList{"LANGUAGE=de", "LANG=de_DE.UTF-8"} << true << "5,08";
        QTest::newRow("LANGUAGE=de under C")
            << QStringList{"LANGUAGE=de", "LANG=C.UTF-8"} << true << "5,08";
        // LANGUAGE is honoured even under the plain C locale, where gettext would ignore it.
        QTest::newRow("LANGUAGE=de under plain C")
            << QStringList{"LANGUAGE=de", "LANG=C"} << true << "5,08";
        QTest::newRow("LANG alone") << QStringList{"LANG=de_DE.UTF-8"} << true << "5,08";
        // The system's locale is German too, so its region decides the number: German menus, but a
        // decimal point.
        QTest::newRow("Swiss German keeps its point")
            << QStringList{"LANG=de_CH.UTF-8"} << true << "5.08";
        QTest::newRow("LC_MESSAGES over LANG")
            << QStringList{"LC_MESSAGES=de_DE.UTF-8", "LANG=C.UTF-8"} << true << "5,08";
        QTest::newRow("unknown language")
            << QStringList{"LANGUAGE=xx", "LANG=xx_XX.UTF-8"} << false << "5.08";
        // LANGUAGE is a list parted by colons; an unknown entry passes the choice on to the next.
        QTest::newRow("unknown, then German") << QStringList{"LANGUAGE=xx:de"} << true << "5,08";
        // The menus follow LANGUAGE while the number keeps the comma of LANG.
        QTest::newRow("English first")
            << QStringList{"LANGUAGE=en:de", "LANG=de_DE.UTF-8"} << false << "5,08";
        QTest::newRow("C locale") << QStringList{"LANG=C"} << false << "5.08";
    }
    void menusAndQtFollowTheEnvironment() {
        QFETCH(QStringList, env);
        QFETCH(bool, german);
        QFETCH(QString, number);
        const Probe shown = probe(env);
        QCOMPARE(shown.number, number);
        const QStringList expected = german
                                         ? QStringList{"&Datei", "&Bearbeiten", "&Muster", "&Hilfe"}
                                         : QStringList{"&File", "&Edit", "&Pattern", "&Help"};
        for (const QString& title : expected)
            QVERIFY2(shown.menus.contains(title), qPrintable(shown.menus.join(u' ')));
        const QString editMenu = expected[1];
        const auto edit = shown.items.find(editMenu);
        QVERIFY(edit != shown.items.end());
        QVERIFY(edit->second.contains(german ? QStringLiteral("Einstellungen…")
                                             : QStringLiteral("Preferences…")));

        const QString qtGerman =
            QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_de.qm");
        // Skipped only here, so the menus and the number have been checked even where Qt's
        // catalogue is absent. English rows need no catalogue.
        if (german && !QFile::exists(qtGerman)) QSKIP("Qt's German texts are not installed");
        QCOMPARE(shown.cancel, german ? QStringLiteral("Abbrechen") : QStringLiteral("Cancel"));
    }

    void mnemonicsAreUniqueWithinEachMenu_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << QStringLiteral("en");
        QTest::newRow("German") << QStringLiteral("de");
    }
    void mnemonicsAreUniqueWithinEachMenu() {
        QFETCH(QString, language);
        const Probe shown = probe({QStringLiteral("LANGUAGE=") + language});
        // A failed probe has no menus and therefore no duplicates, so without this check it would
        // pass.
        QVERIFY(!shown.menus.isEmpty());
        QCOMPARE(duplicateMnemonics(shown.menus), QStringList());
        // Each menu is checked by itself, since the same letter may serve in two different menus.
        for (const auto& [menu, items] : shown.items)
            QVERIFY2(
                duplicateMnemonics(items).isEmpty(),
                qPrintable(menu + QStringLiteral(": ") + duplicateMnemonics(items).join(u',')));
    }

    // The locale's entries must win over the English ones installed under them, and a second
    // call must not leave the first call's language behind.
    void laterCallsReplaceTheLanguage() {
        QVERIFY(LocalizedStrings::installTranslations(QLocale(QLocale::German)) > 0);
        QCOMPARE(LocalizedStrings::text("kMenuFile"), QStringLiteral("&Datei"));
        QCOMPARE(LocalizedStrings::format("kMenuUndo_FMT", {LocalizedStrings::text("kStepReset")}),
                 QStringLiteral("Rückgängig: Zurücksetzen"));
        QCOMPARE(LocalizedStrings::text("kCancelBookmarkButtonTxt"), QStringLiteral("Abbrechen"));

        // No table exists for this language, yet the result is above zero because the English
        // tables are installed in any case.
        QVERIFY(LocalizedStrings::installTranslations(QLocale(QStringLiteral("xx"))) > 0);
        QCOMPARE(LocalizedStrings::text("kMenuFile"), QStringLiteral("&File"));
        // Qt's German catalogue must be gone as well, not only the program's own tables.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
        QCOMPARE(LocalizedStrings::text("kCancelBookmarkButtonTxt"), QStringLiteral("Cancel"));
    }

    void germanTablesMatchTheEnglish_data() {
        QTest::addColumn<QString>("english");
        const QDir dir(tableDir());
        QVERIFY(dir.exists());
        // One row for each English table found, so a new table is covered without a change here.
        const QStringList tables = dir.entryList({QStringLiteral("*_en.ts")}, QDir::Files);
        QVERIFY(!tables.isEmpty());
        for (const QString& name : tables) QTest::newRow(qPrintable(name)) << dir.filePath(name);
    }
    void germanTablesMatchTheEnglish() {
        QFETCH(QString, english);
        // Works on a copy because replace() edits in place and the English path is still needed.
        const QString germanPath =
            QString(english).replace(QStringLiteral("_en.ts"), QStringLiteral("_de.ts"));
        QVERIFY2(QFile::exists(germanPath), qPrintable(germanPath));
        const std::map<QString, QString> en = readTable(english);
        const std::map<QString, QString> de = readTable(germanPath);
        // An unreadable English table would have nothing to miss, and would pass against an empty
        // German one.
        QVERIFY(!en.empty());
        QStringList missing, stale, placeholders;
        for (const auto& [id, text] : en) {
            const auto found = de.find(id);
            // An unfinished entry was read as an empty text, so it counts as missing too.
            if (found == de.end() || found->second.isEmpty()) {
                missing << id;
            } else if (placeholdersOf(found->second) != placeholdersOf(text)) {
                placeholders << id;
            }
        }
        for (const auto& entry : de) {
            if (en.find(entry.first) == en.end()) stale << entry.first;
        }
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("no German: ") + missing.join(u' ')));
        QVERIFY2(stale.isEmpty(),
                 qPrintable(QStringLiteral("not in English: ") + stale.join(u' ')));
        QVERIFY2(placeholders.isEmpty(),
                 qPrintable(QStringLiteral("placeholders differ: ") + placeholders.join(u' ')));
    }
};

int main(int argc, char** argv) {
    // Decided before any application object exists, since runProbe() creates its own and a process
    // may hold only one.
    if (qEnvironmentVariableIsSet(kProbeVariable)) return runProbe(argc, argv);
    QApplication app(argc, argv);
    TestLanguages test;
    // QTEST_MAIN would do this by itself; with a main() of its own the program must do it, so that
    // QFINDTESTDATA can search relative to this source file.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_languages.moc"
