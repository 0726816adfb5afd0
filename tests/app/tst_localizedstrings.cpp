// Placeholder filling: every marker is filled once, and what is inserted is never read again.
#include <QtTest>

#include "app/app/mirevoapp.h"
#include "app/common/formatnames.h"
#include "app/common/localizedstrings.h"
#include "app/common/settingtexts.h"
#include "core/codes/patterncodes.h"
#include "core/model/patterncatalogue.h"
#include "core/model/patternsettings.h"

using namespace mirevo;

// Covers the filling of placeholders and the texts built on it. The installed language is shared
// by the whole process, so a test that depends on one installs it first.
class TestLocalizedStrings : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        mirevoInitAppResources();
        QVERIFY(LocalizedStrings::installTranslations() > 0);
    }

    // Numbers in markers only rank them: the lowest takes the first argument, the next the second.
    // So in "%10 %2" the 2 takes x and the 10 takes y, giving "y x". A marker without an argument
    // stays as it is, and %0 is no marker.
    void fillsEachMarkerOnce_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("expected");
        QTest::newRow("in order") << "a %1 b %2" << QStringList{"x", "y"} << "a x b y";
        QTest::newRow("reversed") << "%2 then %1" << QStringList{"x", "y"} << "y then x";
        QTest::newRow("repeated") << "%1-%1" << QStringList{"x"} << "x-x";
        QTest::newRow("lowest first") << "%3 %7" << QStringList{"x", "y"} << "x y";
        QTest::newRow("two digits") << "%10 %2" << QStringList{"x", "y"} << "y x";
        QTest::newRow("inserted markers stay") << "%1 / %2" << QStringList{"%2", "%1"} << "%2 / %1";
        QTest::newRow("inserted percent") << "%1%2" << QStringList{"50%", "1"} << "50%1";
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

    // In English the windows show exactly the model's texts, for every byte of every setting,
    // bytes beyond a setting's names included; in German none of them is left to a key.
    void settingTextsAreTheModelsInEnglish() {
        QVERIFY(LocalizedStrings::installTranslations(QLocale(QLocale::English)) > 0);
        // Set after the installation, which itself changes the default locale, as the decimal
        // comma in the German test shows. The model's numbers are compared character by character.
        QLocale::setDefault(QLocale::c());
        PatternSettings settings(std::make_shared<PatternCatalogue>());
        QStringList differ;
        for (int i = 0; i < PatternSettings::kNumSettings; ++i) {
            // A reference into the settings, so the loop below changes them in place.
            Setting& s = *settings.setting(i);
            if (SettingTexts::name(s) != QString::fromStdString(s.displayName()))
                differ << SettingTexts::name(s);
            // An int, since a counter of one byte would wrap from 255 to 0 and never end the loop.
            for (int b = 0; b < 256; ++b) {
                s.setByteValue(static_cast<uint8_t>(b));
                const QString model = QString::fromStdString(s.displayValue());
                if (SettingTexts::value(s) != model)
                    differ << QStringLiteral("%1=%2: %3").arg(i).arg(b).arg(SettingTexts::value(s));
            }
            // Puts the setting back after its last byte, 255, so the description further down is
            // taken from reset settings.
            s.reset();
        }
        // Shows ten differences at most; one wrong format could otherwise list hundreds.
        QVERIFY2(differ.isEmpty(), qPrintable(differ.mid(0, 10).join(QStringLiteral("; "))));
        QCOMPARE(SettingTexts::description(settings, QStringLiteral("\n"), true),
                 QString::fromStdString(PatternCodes::fullDescription(settings, "\n", true)));
        QCOMPARE(FormatNames::filter(QStringLiteral("Animated PNG (*.png *.apng)")),
                 QStringLiteral("Animated PNG (*.png *.apng)"));
    }

    void settingTextsSpeakGerman_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("byte");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        // Byte 128 lies halfway through the byte range and shows as one half, with the German
        // comma.
        QTest::newRow("float") << int(SettingIndex::SliceHeight) << 128 << "Schnitthöhe"
                               << "0,50";
        QTest::newRow("two-line label") << int(SettingIndex::BorderInset) << 0 << "Randabstand"
                                        << "0,00";
        // Here byte 0 is the negative end of the range and not zero.
        QTest::newRow("centred") << int(SettingIndex::Swirl) << 0 << "Wirbel"
                                 << "-360,00";
        QTest::newRow("named") << int(SettingIndex::Symmetry) << 0 << "Symmetrie"
                               << "Keine Symmetrie";
        QTest::newRow("opaque") << int(SettingIndex::Transparency) << 0 << "Transparenz"
                                << "Deckend";
        QTest::newRow("grid off") << int(SettingIndex::Waffle) << 0 << "Waffel"
                                  << "aus";
        QTest::newRow("grid") << int(SettingIndex::Waffle) << 2 << "Waffel"
                              << "1×-0°-dick";
        QTest::newRow("steps") << int(SettingIndex::Zoom) << 7 << "Zoom"
                               << "7";
        QTest::newRow("beyond the names") << int(SettingIndex::BorderShape) << 9 << "Randform"
                                          << "?name_09?";
        // The setting's name is translated, but the function's own name is not.
        QTest::newRow("function") << int(SettingIndex::Function) << 0 << "Funktion"
                                  << "lipfinity.1";
    }
    void settingTextsSpeakGerman() {
        QFETCH(int, index);
        QFETCH(int, byte);
        QFETCH(QString, name);
        QFETCH(QString, value);
        QVERIFY(LocalizedStrings::installTranslations(QLocale(QLocale::German)) > 0);
        PatternSettings settings(std::make_shared<PatternCatalogue>());
        Setting& s = *settings.setting(index);
        s.setByteValue(static_cast<uint8_t>(byte));
        // Everything is gathered while German is installed and compared only after line of the
        // language is put back. A failing comparison leaves the test at once and would otherwise
        // hand German on to the next one.
        const QString shownName = SettingTexts::name(s), shownValue = SettingTexts::value(s);
        const QString label = SettingTexts::label(s);
        const QString filter = FormatNames::filter(QStringLiteral("PNG image (*.png *.PNG)"));
        const QString decimal = QLocale().toString(20.0, 'f', 1);
        // Taken under German on purpose, to show that the model's description does not follow the
        // language.
        const QString stored =
            QString::fromStdString(PatternCodes::fullDescription(settings, "\n", false));
        LocalizedStrings::installTranslations();
        QCOMPARE(shownName, name);
        // A label may hold soft hyphens (U+00AD) that allow it to break; without them it must
        // equal the name.
        QCOMPARE(QString(label).remove(QChar(0x00AD)), name);
        QCOMPARE(shownValue, value);
        QCOMPARE(filter, QStringLiteral("PNG-Bild (*.png *.PNG)"));
        QCOMPARE(decimal, QStringLiteral("20,0"));
        // What is stored and written into pictures stays the model's.
        QVERIFY(stored.contains(QStringLiteral("Slice Height: ")));
        QVERIFY(stored.contains(QStringLiteral("Transparency: Opaque")));
    }

    // A real message quoting a path that itself looks like placeholders.
    void pathWithMarkersIsQuotedAsItIs() {
        // The path holds both markers. Filling one argument after the other would put "gone" in
        // place of the %2 inside the path.
        const QString path = QStringLiteral("/tmp/%1%2/pattern.json");
        const QString message =
            LocalizedStrings::format("kErrActivityFile_FMT", {path, QStringLiteral("gone")});
        QVERIFY2(message.contains(QStringLiteral("“/tmp/%1%2/pattern.json”: gone")),
                 qPrintable(message));
    }
};

QTEST_MAIN(TestLocalizedStrings)
#include "tst_localizedstrings.moc"
