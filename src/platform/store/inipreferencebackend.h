#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QVariant>

#include "core/prefs/preferencebackend.h"

class QLockFile;

namespace mirevo {

// The persistent defaults store: an INI file under the XDG config directory
// ("$XDG_CONFIG_HOME/mirevo/mirevo.ini", by default "~/.config/mirevo/mirevo.ini").
//
// Nothing the user saved is written over. A byte-order mark or CRLF line ends, as an editor may
// leave, are read as the file they are. A file that cannot be read or parsed is moved aside to
// "mirevo.ini.damaged-YYYYMMDD-HHMMSS" and kept; the lines of it that still parse are taken
// over, and the store starts from them (or from defaults). Every write replaces the file
// atomically through SafeFileWriter, at once, so a value survives a crash right after it. When
// the file cannot be written the store goes on in memory. Either event is told once, through
// takeNotice().
//
// Two copies may share the file (no runtime folder, a home shared by two machines): each write
// takes a lock beside the file ("mirevo.ini.lock"), reads what is there and applies only what
// this copy changed since, key by key, and bookmark by bookmark in the bookmark lists. QSettings
// parses and writes through a short-lived file in the store's own folder, made and removed
// under that lock, so no copy of the settings is left anywhere else.
class IniPreferenceBackend : public PreferenceBackend {
public:
    explicit IniPreferenceBackend(const std::string& filePath);
    ~IniPreferenceBackend() override;

    std::optional<PreferenceValue> value(const std::string& key) const override;
    void setValue(const std::string& key, const PreferenceValue& value) override;
    void remove(const std::string& key) override;

    const std::string& filePath() const { return filePath_; }
    // False when the file was there but could not be read or parsed whole.
    bool isReadable() const { return readable_; }
    // Where a damaged file was kept; none when there was none (or it could not be moved, in
    // which case it stays where it was and the store does not write).
    const std::optional<std::string>& damagedFileKeptAs() const { return damagedFileKeptAs_; }
    // False once a write has failed; values then live only in memory.
    bool isSaving() const { return !saveFailed_; }
    // A one-line message for the user about a damaged file or a failed save, each given once.
    std::optional<std::string> takeNotice();
    // Called each time a notice is added (a save fails later on); the handler takes it.
    void setNoticeHandler(std::function<void()> handler) { noticeHandler_ = std::move(handler); }

    // "<config>/mirevo/mirevo.ini", the config directory taken from QStandardPaths.
    static std::string defaultFilePath();
    // Makes the store over defaultFilePath() (or the given file) the stored layer of
    // PreferenceStore and returns it. The application and the command line call it first thing.
    static IniPreferenceBackend* installAsDefaultsStore(
        const std::optional<std::string>& filePath = std::nullopt);

    // Files larger than this are not parsed: start-up must not depend on what a damaged file holds.
    static constexpr qint64 kMaxFileBytes = 64 * 1024 * 1024;
    // Counters stop below the largest integer, so counting on never overflows.
    static constexpr int64_t kMaxCounter = INT64_MAX - 1;
    // A write waits this long for another copy's; the lock is held only while one is written.
    static constexpr int kLockWaitMs = 5000;
    static constexpr int kStaleLockMs = 10000;

private:
    using Values = QMap<QString, QVariant>;
    class StoreLock;

    std::optional<Values> parse(const QByteArray& text) const;
    std::optional<QByteArray> serialize(const Values& values) const;
    bool load(const QByteArray& text);
    void keepDamagedFile(const QByteArray& raw, bool rawKnown);
    void removeLeftovers() const;
    void change(const QString& key, const std::optional<QVariant>& value);
    void save();
    void noteSaveFailure();
    void addNotice(std::string notice);

    std::string filePath_;
    Values values_;  // what this copy holds: the file as last read, with its own changes
    Values onDisk_;  // the file as last read or written (lastKnown_ parsed)
    // What this copy changed since its last successful write (none: removed).
    std::map<QString, std::optional<QVariant>> pending_;
    // For a list changed here: the text the change was made from.
    std::map<QString, QString> listBase_;
    // For each list: the text this copy last handed out or was given.
    mutable std::map<QString, QString> seen_;
    std::unique_ptr<QLockFile> lock_;
    int lockDepth_ = 0;
    QByteArray lastKnown_;  // the file's bytes as last read or written
    std::optional<std::string> damagedFileKeptAs_;
    std::vector<std::string> notices_;
    std::function<void()> noticeHandler_;
    bool readable_ = true;
    bool writable_ = true;
    bool saveFailed_ = false;
};

}  // namespace mirevo
