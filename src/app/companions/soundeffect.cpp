/*
 * Finds a named sound in the asset directories and plays it through a media player. The static
 * playing calls share one sound, which playWithSoundAsset replaces, while fromAsset gives its
 * caller a separate one to own. With no audio output a sound is still made, but without a player,
 * and starting it returns false.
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
// Kept apart from the shared sound, so a volume set while there is none applies to the next one.
double gPlayerVolume = 1.0;
std::unique_ptr<SoundEffect> gShared;
QStringList gAssetDirectories{QStringLiteral(":/sounds")};

QUrl urlForPath(const QString& path) {
    if (path.startsWith(QLatin1String(":/"))) return QUrl(QStringLiteral("qrc") + path);
    return QUrl::fromLocalFile(path);
}
}  // namespace

std::unique_ptr<SoundEffect> SoundEffect::fromAsset(const QString& name) {
    if (name.isEmpty()) return nullptr;
    QString found;
    // The type is the outer loop, so an mp3 in a later directory is chosen over an aif in an
    // earlier one.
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
    // An unreadable or empty file gives null; no other candidate is tried.
    if (!probe.open(QIODevice::ReadOnly) || probe.size() == 0) return nullptr;

    std::unique_ptr<SoundEffect> sound(new SoundEffect);
    sound->assetName_ = name;
    sound->filePath_ = found;
    if (audioOutputAvailable()) {
        // Output and player are children of the sound and are deleted with it.
        sound->audioOutput_ = new QAudioOutput(sound.get());
        sound->player_ = new QMediaPlayer(sound.get());
        sound->player_->setAudioOutput(sound->audioOutput_);
        // Setting the source makes the player load it now, so the first start has no delay.
        sound->player_->setSource(urlForPath(found));
        if (sound->player_->error() != QMediaPlayer::NoError) return nullptr;
    }
    return sound;
}

SoundEffect::~SoundEffect() { stopSound(); }

void SoundEffect::setPlayerVolume(double volume) {
    gPlayerVolume = std::clamp(volume, 0.0, 1.0);
    if (gShared) gShared->setVolume(gPlayerVolume);
}

double SoundEffect::playerVolume() { return gPlayerVolume; }

bool SoundEffect::playWithSoundAsset(const QString& name, bool looped) {
    // The old sound is dropped before the new one is looked up, so a name that is not found leaves
    // silence and no shared sound.
    if (gShared) {
        gShared->stopSound();
        gShared.reset();
    }
    gShared = fromAsset(name);
    if (!gShared) return false;
    gShared->setVolume(gPlayerVolume);
    return looped ? gShared->playLooped() : gShared->playOnce();
}

void SoundEffect::stop() {
    // The sound is stopped but kept, so sharedSound still returns it.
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

bool SoundEffect::playLooped() { return start(true); }

bool SoundEffect::start(bool looped) {
    // Stopping first makes a sound that is already playing begin again from its start.
    stopSound();
    // The device may have gone since the sound was made.
    if (!player_ || !audioOutputAvailable()) return false;
    audioOutput_->setVolume(static_cast<float>(volume_));
    player_->setLoops(looped ? QMediaPlayer::Infinite : 1);
    player_->play();
    return player_->error() == QMediaPlayer::NoError;
}

void SoundEffect::stopSound() {
    if (player_ && player_->playbackState() != QMediaPlayer::StoppedState) player_->stop();
}

bool SoundEffect::isSoundPlaying() const {
    return player_ && player_->playbackState() == QMediaPlayer::PlayingState;
}

}  // namespace mirevo
