// Placeholder filling: every marker is filled once, and what is inserted is never read again.
#include <QtTest>

#include "app/app/localizedstrings.h"
#include "app/app/mirevoapp.h"

using namespace mirevo;

// Checks fill() on plain strings, row by row, and then format(), which looks its text up in the
// installed tables and so needs initTestCase() first.
class TestLocalizedStrings : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        mirevoInitAppResources();
        QVERIFY(LocalizedStrings::installTranslations() > 0);
    }

    void fillsEachMarkerOnce_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("expected");
        QTest::newRow("in order") << "a %1 b %2" << QStringList{"x", "y"} << "a x b y";
        QTest::newRow("reversed") << "%2 then %1" << QStringList{"x", "y"} << "y then x";
        QTest::newRow("repeated") << "%1-%1" << QStringList{"x"} << "x-x";
        // Arguments go to the marker numbers in rising order, not by their value: %3 is the
        // lowest, so it gets x, and %7 gets y.
        QTest::newRow("lowest first") << "%3 %7" << QStringList{"x", "y"} << "x y";
        // %10 is read as marker ten, not as %1 and a 0. %2 is lower, so it takes x.
        QTest::newRow("two digits") << "%10 %2" << QStringList{"x", "y"} << "y x";
        // Filling one argument after the other would fail here: the inserted "%2" would be
        // replaced by the second argument.
        QTest::newRow("inserted markers stay") << "%1 / %2" << QStringList{"%2", "%1"} << "%2 / %1";
        QTest::newRow("inserted percent") << "%1%2" << QStringList{"50%", "1"} << "50%1";
        // A marker without an argument stays in the text.
        QTest::newRow("too few args") << "%1 %2" << QStringList{"x"} << "x %2";
        QTest::newRow("no marker") << "100% sure %" << QStringList{"x"} << "100% sure %";
        QTest::newRow("percent zero") << "%0 %1" << QStringList{"x"} << "%0 x";
    }
    void fillsEachMarkerOnce() {
        QFETCH(QString, text);
        QFETCH(QStringList, args);
        QFETCH(QString, expected);
        QCOMPARE(LocalizedStrings::fill(text, args), expected);
    }

    // A real message quoting a path that itself looks like placeholders.
    void pathWithMarkersIsQuotedAsItIs() {
        // The path holds both marker numbers.
        const QString path = QStringLiteral("/tmp/%1%2/pattern.json");
        const QString message =
            LocalizedStrings::format("kErrActivityFile_FMT", {path, QStringLiteral("gone")});
        QVERIFY2(message.contains(QStringLiteral("“/tmp/%1%2/pattern.json”: gone")),
                 qPrintable(message));
    }
};

QTEST_MAIN(TestLocalizedStrings)
#include "tst_localizedstrings.moc"
