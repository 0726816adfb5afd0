#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "app/common/localizedstrings.h"
#include "app/companions/companioncommands.h"
#include "app/companions/soundeffect.h"
#include "core/prefs/preferences.h"
#include "core/prefs/preferencestore.h"

using namespace mirevo;

class TestSound : public QObject {
    Q_OBJECT
    Preferences preferences_;
    // Lives as long as the test object and deletes the folder with it, so settings can be written
    // there during the whole run.
    QTemporaryDir config;

    // The file is closed when f goes out of scope, so the bytes are on disk before a test looks
    // the asset up.
    static void writeFile(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

private slots:
    void initTestCase() {
        QVERIFY(config.isValid());
        // Has to come before init() first touches the store, so that settings looked up through
        // this variable stay out of the user's own folder.
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        LocalizedStrings::installTranslations();
        CompanionCommands::setPreferences(&preferences_);
    }
    void init() {
        PreferenceStore::resetForTesting();
        Preferences().saveInitialValues();
        SoundEffect::setSoundAssetDirectories({QStringLiteral(":/sounds")});
        SoundEffect::setPlayerVolume(1.0);
    }

    void volume_is_kept_in_range_data() {
        QTest::addColumn<double>("volume");
        QTest::addColumn<double>("stored");
        QTest::newRow("below 0") << -0.5 << 0.0;
        QTest::newRow("above 1") << 1.7 << 1.0;
        QTest::newRow("inside") << 0.3 << 0.3;
        QTest::newRow("0") << 0.0 << 0.0;
        QTest::newRow("1") << 1.0 << 1.0;
    }
    void volume_is_kept_in_range() {
        QFETCH(double, volume);
        QFETCH(double, stored);
        SoundEffect::playWithSoundAsset(QStringLiteral("sfx-bling-0"), false);
        QVERIFY(SoundEffect::sharedSound());
        SoundEffect::setPlayerVolume(volume);
        QCOMPARE(SoundEffect::playerVolume(), stored);
        QCOMPARE(SoundEffect::sharedSound()->volume(), stored);
    }

    void missing_asset_reports_false_and_leaves_no_sound() {
        QVERIFY(SoundEffect::playWithSoundAsset(QStringLiteral("sfx-bling-0"), false) ==
                SoundEffect::audioOutputAvailable());
        QVERIFY(!SoundEffect::playWithSoundAsset(QStringLiteral("no-such-sound"), false));
        QVERIFY(!SoundEffect::sharedSound());
        QVERIFY(!SoundEffect::isPlaying());
        SoundEffect::stop();
        QVERIFY(!SoundEffect::playWithSoundAsset(QString(), true));
        QVERIFY(!SoundEffect::fromAsset(QStringLiteral("no-such-sound")));
    }

    void a_second_sound_replaces_the_first() {
        SoundEffect::setPlayerVolume(0.4);
        SoundEffect::playWithSoundAsset(QStringLiteral("about-music"), true);
        QPointer<SoundEffect> first = SoundEffect::sharedSound();
        QVERIFY(first);
        SoundEffect::playWithSoundAsset(QStringLiteral("sfx-bling-3"), false);
        QVERIFY(!first);  // discarded
        QCOMPARE(SoundEffect::sharedSound()->soundAssetName(), QStringLiteral("sfx-bling-3"));
        QCOMPARE(SoundEffect::sharedSound()->volume(), 0.4);
        if (!SoundEffect::audioOutputAvailable()) QVERIFY(!SoundEffect::isPlaying());
        SoundEffect::stop();
        QVERIFY(!SoundEffect::isPlaying());
        QVERIFY(SoundEffect::sharedSound());  // stopping keeps the sound
    }

    void mp3_is_preferred_and_empty_files_are_no_sound() {
        QTemporaryDir dir;
        writeFile(dir.filePath("both.mp3"), "ID3 not really audio");
        writeFile(dir.filePath("both.aif"), "FORM not really audio");
        writeFile(dir.filePath("only.aif"), "FORM not really audio");
        writeFile(dir.filePath("empty.aif"), QByteArray());
        SoundEffect::setSoundAssetDirectories({dir.path()});
        if (SoundEffect::audioOutputAvailable())
            QSKIP("a real device would try to decode the fakes");
        auto both = SoundEffect::fromAsset(QStringLiteral("both"));
        QVERIFY(both);
        QVERIFY(both->soundFilePath().endsWith(".mp3"));
        auto only = SoundEffect::fromAsset(QStringLiteral("only"));
        QVERIFY(only);
        QVERIFY(only->soundFilePath().endsWith(".aif"));
        QVERIFY(!only->playOnce());  // no device: plays nothing, says so
        QVERIFY(!SoundEffect::fromAsset(QStringLiteral("empty")));
    }

    void effect_names_cycle_through_the_eight_built_sounds() {
        QStringList names;
        for (int i = 0; i < 9; ++i) names << CompanionCommands::nextSoundName();
        for (int i = 0; i < 8; ++i) {
            QCOMPARE(names[i], QStringLiteral("sfx-bling-%1").arg(i));
            QVERIFY2(SoundEffect::fromAsset(names[i]), qPrintable(names[i]));
        }
        QCOMPARE(names[8], QStringLiteral("sfx-bling-0"));
        QVERIFY(SoundEffect::fromAsset(qtTrId("kAboutBoxMusicAsset")));
    }

    void effects_follow_the_sound_preferences() {
        // The preference runs from 0 to 11 and is divided by 11, so 11 gives 1.0 and 5 gives about
        // 0.45.
        Preferences().setSoundEffectsVolume(11);
        CompanionCommands::prepareSoundPlayerWithUserVolume();
        QCOMPARE(SoundEffect::playerVolume(), 1.0);
        Preferences().setSoundEffectsVolume(0);
        CompanionCommands::prepareSoundPlayerWithUserVolume();
        QCOMPARE(SoundEffect::playerVolume(), 0.0);
        Preferences().setSoundEffectsVolume(5);
        // No prepare call comes first: playSoundNamed() must apply the volume itself, or the
        // player would still be at 0.0.
        QCOMPARE(CompanionCommands::playSoundNamed(QStringLiteral("sfx-bling-1")),
                 SoundEffect::audioOutputAvailable());
        QCOMPARE(SoundEffect::playerVolume(), 5.0 / 11.0);

        Preferences().setSoundEffectsEnabled(false);
        // Silences the sound started above, so isPlaying() below can only report one that
        // playBlingSound() started.
        SoundEffect::stop();
        QVERIFY(!CompanionCommands::playBlingSound());
        QVERIFY(!CompanionCommands::isPlaying());
    }
};

QTEST_MAIN(TestSound)
#include "tst_sound.moc"
