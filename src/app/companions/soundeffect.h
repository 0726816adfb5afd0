#pragma once
#include <memory>

#include <QObject>
#include <QString>
#include <QStringList>

class QAudioOutput;
class QMediaPlayer;

namespace mirevo {

// One sound from the application's sound assets ("mp3" preferred, else "aif"), and the class-wide
// shared player through which the application plays them: starting a sound replaces the last one,
// so at most one plays at a time.
//
// Without an audio output device no platform player is made at all (some multimedia back ends
// crash or never finish there): the sound still exists, but starting it plays nothing and
// reports false.
class SoundEffect : public QObject {
    Q_OBJECT
public:
    // The sound of asset `name`, or null when no file of that name can be found or opened.
    static std::unique_ptr<SoundEffect> fromAsset(const QString& name);
    ~SoundEffect() override;

    // The shared player. The volume is kept in 0..1 and given to the sound started next.
    static void setPlayerVolume(double volume);
    static double playerVolume();
    // Stops and discards the current shared sound, then starts the asset. False when the asset
    // is missing (no shared sound is left then) or when playback could not start.
    static bool playWithSoundAsset(const QString& name, bool looped);
    static void stop();
    static bool isPlaying();
    static SoundEffect* sharedSound();  // the sound started last, or null

    // Folders searched for assets, in order; the application's resources by default.
    static void setSoundAssetDirectories(const QStringList& directories);
    static QStringList soundAssetDirectories();
    // Whether the machine offers any audio output right now.
    static bool audioOutputAvailable();

    bool playOnce();
    bool playLooped();
    void stopSound();
    bool isSoundPlaying() const;
    QString soundAssetName() const { return assetName_; }
    QString soundFilePath() const { return filePath_; }
    double volume() const { return volume_; }
    void setVolume(double volume) { volume_ = volume; }

private:
    SoundEffect() = default;
    bool start(bool looped);

    QString assetName_;
    QString filePath_;
    double volume_ = 1.0;
    QMediaPlayer* player_ = nullptr;       // owned (child of this)
    QAudioOutput* audioOutput_ = nullptr;  // owned (child of this)
};

}  // namespace mirevo
