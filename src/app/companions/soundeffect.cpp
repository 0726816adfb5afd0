/*
 * Finds a sound file by asset name, wraps it in a player and keeps at most one such object as the
 * shared sound. playWithSoundAsset drops the previous sound, makes the new one through fromAsset,
 * hands it the stored volume and starts it. Volume, shared sound and search folders are globals of
 * this file without any locking, so calls belong on one thread.
 */
#include "app/companions/soundeffect.h"

#include <algorithm>

#include <QAudioDevice>
#include <QAudioOutput>
#include <QFile>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>

namespace mirevo {

namespace {
double gPlayerVolume = 1.0;
std::unique_ptr<SoundEffect> gShared;
QStringList gAssetDirectories{QStringLiteral(":/sounds")};

// Turns ":/sounds/a.mp3" into "qrc:/sounds/a.mp3", the URL form of a resource path; other paths
// become file URLs.
QUrl urlForPath(const QString& path) {
    if (path.startsWith(QLatin1String(":/"))) return QUrl(QStringLiteral("qrc") + path);
    return QUrl::fromLocalFile(path);
}
}  // namespace

std::unique_ptr<SoundEffect> SoundEffect::fromAsset(const QString& name, QObject* delegate) {
    if (name.isEmpty()) return nullptr;
    QString found;
    // The type is the outer loop, so an mp3 in the last folder wins over an aif in the first.
    for (const char* type : {"mp3", "aif"}) {
        for (const QString& dir : std::as_const(gAssetDirectories)) {
            const QString candidate =
                dir + QLatin1Char('/') + name + QLatin1Char('.') + QLatin1String(type);
            if (QFile::exists(candidate)) {
                found = candidate;
                break;
            }
        }
        if (!found.isEmpty()) break;
    }
    if (found.isEmpty()) return nullptr;
    QFile probe(found);
    // A file that cannot be read or has no bytes is treated like a missing one.
    if (!probe.open(QIODevice::ReadOnly) || probe.size() == 0) return nullptr;

    std::unique_ptr<SoundEffect> sound(new SoundEffect);
    sound->delegate = delegate;
    sound->avAssetName = name;
    sound->avFilePath = found;
    if (audioOutputAvailable()) {
        sound->avOutput = new QAudioOutput(sound.get());
        sound->avPlayer = new QMediaPlayer(sound.get());
        sound->avPlayer->setAudioOutput(sound->avOutput);
        // Setting the source makes the player load it now, so the first start has no delay.
        sound->avPlayer->setSource(urlForPath(found));
        // Catches only an error known by now; one that turns up later in loading does not make
        // this return null.
        if (sound->avPlayer->error() != QMediaPlayer::NoError) return nullptr;
    }
    return sound;
}

// Stops while the player still exists; as a child object it is deleted only afterwards, by the
// QObject destructor.
SoundEffect::~SoundEffect() { stopSound(); }

void SoundEffect::setPlayerVolume(double volume) {
    gPlayerVolume = std::clamp(volume, 0.0, 1.0);
    // This changes the stored value only. start() passes it to the output, so a sound already
    // playing keeps its loudness.
    if (gShared) gShared->setAvVolume(gPlayerVolume);
}

double SoundEffect::playerVolume() { return gPlayerVolume; }

bool SoundEffect::playWithSoundAsset(const QString& name, bool looped, QObject* delegate) {
    if (gShared) {
        gShared->stopSound();
        // Discarded before the search, so a missing asset leaves no shared sound behind.
        gShared.reset();
    }
    gShared = fromAsset(name, delegate);
    if (!gShared) return false;
    gShared->setAvVolume(gPlayerVolume);
    return looped ? gShared->playLooped() : gShared->playOnce();
}

void SoundEffect::stop() {
    if (gShared) gShared->stopSound();
}

bool SoundEffect::isPlaying() { return gShared && gShared->isSoundPlaying(); }

SoundEffect* SoundEffect::sharedSound() { return gShared.get(); }

void SoundEffect::setSoundAssetDirectories(const QStringList& directories) {
    gAssetDirectories = directories;
}

QStringList SoundEffect::soundAssetDirectories() { return gAssetDirectories; }

bool SoundEffect::audioOutputAvailable() { return !QMediaDevices::audioOutputs().isEmpty(); }

bool SoundEffect::playOnce() { return start(false); }

bool SoundEffect::playLooped() {
    // The delegate is dropped for good: a later playOnce() on this object has none either.
    delegate = nullptr;
    return start(true);
}

bool SoundEffect::start(bool looped) {
    // Stopping first returns the player to the beginning, so a sound started again while playing
    // does not simply run on.
    stopSound();
    // The device may have gone since the sound was made.
    if (!avPlayer || !audioOutputAvailable()) return false;
    avOutput->setVolume(static_cast<float>(avVolume_));
    avPlayer->setLoops(looped ? QMediaPlayer::Infinite : 1);
    avPlayer->play();
    return avPlayer->error() == QMediaPlayer::NoError;
}

void SoundEffect::stopSound() {
    if (avPlayer && avPlayer->playbackState() != QMediaPlayer::StoppedState) avPlayer->stop();
}

bool SoundEffect::isSoundPlaying() const {
    return avPlayer && avPlayer->playbackState() == QMediaPlayer::PlayingState;
}

}  // namespace mirevo
