#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "app/omlocalizedstrings.h"
#include "companions/companioncommands.h"
#include "companions/omplaysound.h"
#include "prefs/appuserdefaults.h"
#include "prefs/omuserdefaults.h"

class TestSound : public QObject {
    Q_OBJECT
    QTemporaryDir config;

    static void writeFile(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

private slots:
    void initTestCase() {
        QVERIFY(config.isValid());
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        OmLocalizedStrings::installTranslations();
    }
    void init() {
        OmUserDefaults::resetForTesting();
        AppUserDefaults::saveInitialValues();
        OmPlaySound::setSoundAssetDirectories({QStringLiteral(":/sounds")});
        OmPlaySound::setPlayerVolume(1.0);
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
        OmPlaySound::playWithSoundAsset(QStringLiteral("sfx-bling-0"), false, nullptr);
        QVERIFY(OmPlaySound::sharedSound());
        OmPlaySound::setPlayerVolume(volume);
        QCOMPARE(OmPlaySound::playerVolume(), stored);
        QCOMPARE(OmPlaySound::sharedSound()->avVolume(), stored);
    }

    void missing_asset_reports_false_and_leaves_no_sound() {
        QVERIFY(OmPlaySound::playWithSoundAsset(QStringLiteral("sfx-bling-0"), false, nullptr) ==
                OmPlaySound::audioOutputAvailable());
        QVERIFY(!OmPlaySound::playWithSoundAsset(QStringLiteral("no-such-sound"), false, nullptr));
        QVERIFY(!OmPlaySound::sharedSound());
        QVERIFY(!OmPlaySound::isPlaying());
        OmPlaySound::stop();
        QVERIFY(!OmPlaySound::playWithSoundAsset(QString(), true, nullptr));
        QVERIFY(!OmPlaySound::initWithSoundAsset(QStringLiteral("no-such-sound"), nullptr));
    }

    void a_second_sound_replaces_the_first() {
        OmPlaySound::setPlayerVolume(0.4);
        OmPlaySound::playWithSoundAsset(QStringLiteral("about-music"), true, nullptr);
        QPointer<OmPlaySound> first = OmPlaySound::sharedSound();
        QVERIFY(first);
        OmPlaySound::playWithSoundAsset(QStringLiteral("sfx-bling-3"), false, nullptr);
        QVERIFY(!first);  // discarded
        QCOMPARE(OmPlaySound::sharedSound()->soundAssetName(), QStringLiteral("sfx-bling-3"));
        QCOMPARE(OmPlaySound::sharedSound()->avVolume(), 0.4);
        if (!OmPlaySound::audioOutputAvailable()) QVERIFY(!OmPlaySound::isPlaying());
        OmPlaySound::stop();
        QVERIFY(!OmPlaySound::isPlaying());
        QVERIFY(OmPlaySound::sharedSound());  // stopping keeps the sound
    }

    void mp3_is_preferred_and_empty_files_are_no_sound() {
        QTemporaryDir dir;
        writeFile(dir.filePath("both.mp3"), "ID3 not really audio");
        writeFile(dir.filePath("both.aif"), "FORM not really audio");
        writeFile(dir.filePath("only.aif"), "FORM not really audio");
        writeFile(dir.filePath("empty.aif"), QByteArray());
        OmPlaySound::setSoundAssetDirectories({dir.path()});
        if (OmPlaySound::audioOutputAvailable()) QSKIP("a real device would try to decode the fakes");
        auto both = OmPlaySound::initWithSoundAsset(QStringLiteral("both"), nullptr);
        QVERIFY(both);
        QVERIFY(both->soundFilePath().endsWith(".mp3"));
        auto only = OmPlaySound::initWithSoundAsset(QStringLiteral("only"), nullptr);
        QVERIFY(only);
        QVERIFY(only->soundFilePath().endsWith(".aif"));
        QVERIFY(!only->playOnce());  // no device: plays nothing, says so
        QVERIFY(!OmPlaySound::initWithSoundAsset(QStringLiteral("empty"), nullptr));
    }

    void effect_names_cycle_through_the_eight_built_sounds() {
        QStringList names;
        for (int i = 0; i < 9; ++i) names << CompanionCommands::nextSoundName();
        for (int i = 0; i < 8; ++i) {
            QCOMPARE(names[i], QStringLiteral("sfx-bling-%1").arg(i));
            QVERIFY2(OmPlaySound::initWithSoundAsset(names[i], nullptr), qPrintable(names[i]));
        }
        QCOMPARE(names[8], QStringLiteral("sfx-bling-0"));
        QVERIFY(OmPlaySound::initWithSoundAsset(qtTrId("kAboutBoxMusicAsset"), nullptr));
    }

    void effects_follow_the_sound_preferences() {
        AppUserDefaults::saveSoundEffectsVolumeViaUserDefaults(11);
        CompanionCommands::prepareSoundPlayerWithUserVolume();
        QCOMPARE(OmPlaySound::playerVolume(), 1.0);
        AppUserDefaults::saveSoundEffectsVolumeViaUserDefaults(0);
        CompanionCommands::prepareSoundPlayerWithUserVolume();
        QCOMPARE(OmPlaySound::playerVolume(), 0.0);
        AppUserDefaults::saveSoundEffectsVolumeViaUserDefaults(5);
        QCOMPARE(CompanionCommands::playSoundNamed(QStringLiteral("sfx-bling-1")), OmPlaySound::audioOutputAvailable());
        QCOMPARE(OmPlaySound::playerVolume(), 5.0 / 11.0);

        AppUserDefaults::saveSoundEffectsEnabledViaUserDefaults(false);
        OmPlaySound::stop();
        QVERIFY(!CompanionCommands::playBlingSound());
        QVERIFY(!CompanionCommands::isPlaying());
    }
};

QTEST_MAIN(TestSound)
#include "tst_sound.moc"
