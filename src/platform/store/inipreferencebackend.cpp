#include "platform/store/inipreferencebackend.h"

#include <algorithm>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryFile>

#include "core/prefs/preferences.h"
#include "core/prefs/preferencestore.h"
#include "platform/output/safefilewriter.h"
#include "platform/store/storedlistmerge.h"

namespace mirevo {

namespace {
QString qKey(const std::string& key) { return QString::fromStdString(key); }

const char* const kCounterKeys[] = {"LaunchCount"};
// Lists that two copies may both add to: merged entry by entry.
const char* const kMergedListKeys[] = {Preferences::kBookmarkListKey,
                                       Preferences::kBookmarkListArchiveKey};

bool isMergedList(const QString& key) {
    return std::any_of(std::begin(kMergedListKeys), std::end(kMergedListKeys),
                       [&](const char* k) { return key == QLatin1String(k); });
}

// A list as the store reads it back: a hand-written one with bare commas is a QStringList.
QString textOf(const QVariant& v) {
    if (v.typeId() == QMetaType::QStringList) return v.toStringList().join(QStringLiteral(", "));
    return v.toString();
}

bool isCounter(const std::string& key) {
    return std::find(std::begin(kCounterKeys), std::end(kCounterKeys), key) !=
           std::end(kCounterKeys);
}

// What an editor may leave and QSettings cannot be told to accept: a UTF-8 byte-order mark, CRLF
// line ends and "#" comment lines (QSettings writes none, so dropping them loses nothing of ours).
QByteArray normalised(QByteArray text) {
    if (text.startsWith("\xEF\xBB\xBF")) text.remove(0, 3);
    text.replace("\r\n", "\n");
    if (!text.contains('#')) return text;
    QByteArray out;
    for (const QByteArray& line : text.split('\n')) {
        if (line.trimmed().startsWith('#')) continue;
        out += line;
        out += '\n';
    }
    return out;
}

// The lines of a broken file that stand on their own: sections, comments and key=value lines.
QByteArray parsableLines(const QByteArray& text) {
    QByteArray out;
    for (const QByteArray& line : text.split('\n')) {
        const QByteArray t = line.trimmed();
        const bool section =
            t.startsWith('[') && t.endsWith(']') && t.count('[') == 1 && t.count(']') == 1;
        const int eq = t.indexOf('=');
        if (t.isEmpty() || t.startsWith(';') || section || eq > 0) {
            out += line;
            out += '\n';
        }
    }
    return out;
}

std::optional<QByteArray> readWhole(const QString& path) {
    QFile file(path);
    if (file.size() > IniPreferenceBackend::kMaxFileBytes || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) return std::nullopt;
    return bytes;
}

QString damagedName(const QString& path) {
    const QString stem = path + QStringLiteral(".damaged-") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString name = stem;
    for (int n = 2; QFileInfo::exists(name) || QFileInfo(name).isSymLink(); ++n)
        name = stem + QLatin1Char('-') + QString::number(n);
    return name;
}
}  // namespace

// Held while the file is read, merged and written; nests, so a write inside a read is covered.
class IniPreferenceBackend::StoreLock {
public:
    explicit StoreLock(IniPreferenceBackend& store) : store_(store) {
        if (store_.lockDepth_++ > 0) return;
        // A lock it cannot take (a folder it may not write, another copy stuck) does not stop
        // the write: the merge then goes without it, as before there was one.
        store_.lock_->tryLock(kLockWaitMs);
    }
    ~StoreLock() {
        if (--store_.lockDepth_ == 0 && store_.lock_->isLocked()) store_.lock_->unlock();
    }
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

private:
    IniPreferenceBackend& store_;
};

IniPreferenceBackend::IniPreferenceBackend(const std::string& filePath) : filePath_(filePath) {
    const QString path = QString::fromStdString(filePath);
    QDir().mkpath(QFileInfo(path).absolutePath());
    lock_ = std::make_unique<QLockFile>(path + QStringLiteral(".lock"));
    lock_->setStaleLockTime(kStaleLockMs);
    StoreLock held(*this);
    if (lock_->isLocked()) removeLeftovers();
    const QFileInfo info(path);
    if (!info.exists()) {
        load(QByteArray());
        return;
    }
    const auto raw = info.isFile() ? readWhole(path) : std::nullopt;
    if (raw && load(normalised(*raw))) {
        lastKnown_ = *raw;
        onDisk_ = values_;
        return;
    }
    readable_ = false;
    if (!raw) load(QByteArray());
    keepDamagedFile(raw.value_or(QByteArray()), raw.has_value());
}

IniPreferenceBackend::~IniPreferenceBackend() = default;

namespace {
QString workTemplate(const std::string& filePath) {
    const QFileInfo info(QString::fromStdString(filePath));
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".work-");
}
}  // namespace

// A copy killed while it wrote leaves its work file; under the lock none is in use.
void IniPreferenceBackend::removeLeftovers() const {
    const QFileInfo work(workTemplate(filePath_));
    QDir folder(work.absolutePath());
    const QStringList names = folder.entryList({work.fileName() + QLatin1Char('*')},
                                               QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) folder.remove(name);
}

// QSettings reads and writes only files: it is given one beside the store, for a moment. A
// folder it cannot write in still lets the store be read, through the temporary folder.
std::optional<IniPreferenceBackend::Values> IniPreferenceBackend::parse(
    const QByteArray& text) const {
    // A full disk is no damage: the file is then read through the temporary folder.
    const auto written = [&text](QTemporaryFile& file) {
        return file.open() && file.write(text) == text.size() && file.flush();
    };
    QTemporaryFile beside(workTemplate(filePath_) + QStringLiteral("XXXXXX"));
    QTemporaryFile elsewhere(QDir::tempPath() + QStringLiteral("/mirevo-work-XXXXXX"));
    QTemporaryFile* file = &beside;
    if (!written(beside)) {
        beside.remove();
        file = &elsewhere;
        if (!written(elsewhere)) return std::nullopt;
    }
    QSettings settings(file->fileName(), QSettings::IniFormat);
    if (settings.status() != QSettings::NoError) return std::nullopt;
    Values values;
    for (const QString& key : settings.allKeys()) values.insert(key, settings.value(key));
    if (settings.status() != QSettings::NoError) return std::nullopt;
    return values;
}

std::optional<QByteArray> IniPreferenceBackend::serialize(const Values& values) const {
    QTemporaryFile file(workTemplate(filePath_) + QStringLiteral("XXXXXX"));
    if (!file.open()) return std::nullopt;
    file.close();
    {
        QSettings settings(file.fileName(), QSettings::IniFormat);
        for (auto it = values.begin(); it != values.end(); ++it)
            settings.setValue(it.key(), it.value());
        settings.sync();
        if (settings.status() != QSettings::NoError) return std::nullopt;
    }
    return readWhole(file.fileName());
}

bool IniPreferenceBackend::load(const QByteArray& text) {
    auto values = parse(text);
    values_ = values.value_or(Values());
    return values.has_value();
}

void IniPreferenceBackend::keepDamagedFile(const QByteArray& raw, bool rawKnown) {
    const QString path = QString::fromStdString(filePath_);
    const QFileInfo info(path);
    const QString kept = damagedName(path);
    // Only a regular file is moved; anything else at the path is left, and never written over.
    if (!info.isFile() || !QFile::rename(path, kept)) {
        writable_ = false;
        saveFailed_ = true;
        addNotice("Settings file '" + filePath_ +
                  "' cannot be read; settings cannot be saved and default settings are used.");
        return;
    }
    damagedFileKeptAs_ = kept.toStdString();
    // What was recovered is stored at once: a later start finds it even if nothing else is set.
    if (rawKnown && load(parsableLines(normalised(raw))) && !values_.isEmpty()) save();
    addNotice("Settings file '" + filePath_ + "' was damaged; it is kept as '" +
              *damagedFileKeptAs_ + "'.");
}

void IniPreferenceBackend::addNotice(std::string notice) {
    notices_.push_back(std::move(notice));
    if (noticeHandler_) noticeHandler_();
}

std::optional<std::string> IniPreferenceBackend::takeNotice() {
    if (notices_.empty()) return std::nullopt;
    std::string notice = notices_.front();
    notices_.erase(notices_.begin());
    return notice;
}

std::optional<PreferenceValue> IniPreferenceBackend::value(const std::string& key) const {
    const auto found = values_.constFind(qKey(key));
    if (found == values_.constEnd()) return std::nullopt;
    const QVariant& v = *found;
    if (isMergedList(found.key())) seen_[found.key()] = textOf(v);
    if (isCounter(key)) {
        bool ok = false;
        const qlonglong n = v.toLongLong(&ok);
        if (ok && n > kMaxCounter) return PreferenceValue(kMaxCounter);
    }
    // Values read back from the file are texts; values written by this process keep their types.
    switch (v.typeId()) {
        case QMetaType::Bool:
            return PreferenceValue(v.toBool());
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            return PreferenceValue(static_cast<int64_t>(v.toLongLong()));
        case QMetaType::QStringList:
            // A text with unquoted commas, written by hand: take it back as it stood.
            return PreferenceValue(textOf(v).toStdString());
        case QMetaType::QString:
        case QMetaType::QByteArray:
            return PreferenceValue(v.toString().toStdString());
        default:
            // Anything else (a hand-written @Variant) is no value of ours.
            if (v.canConvert<QString>()) return PreferenceValue(v.toString().toStdString());
            return std::nullopt;
    }
}

void IniPreferenceBackend::setValue(const std::string& key, const PreferenceValue& value) {
    if (const bool* b = std::get_if<bool>(&value))
        change(qKey(key), QVariant(*b));
    else if (const int64_t* i = std::get_if<int64_t>(&value))
        change(qKey(key), QVariant(static_cast<qlonglong>(*i)));
    else
        change(qKey(key), QVariant(QString::fromStdString(std::get<std::string>(value))));
}

void IniPreferenceBackend::remove(const std::string& key) { change(qKey(key), std::nullopt); }

void IniPreferenceBackend::change(const QString& key, const std::optional<QVariant>& value) {
    if (isMergedList(key)) {
        if (value && !pending_.count(key)) {
            const auto seen = seen_.find(key);
            listBase_[key] = seen != seen_.end() ? seen->second : textOf(values_.value(key));
        }
        if (value) {
            seen_[key] = textOf(*value);
        } else {
            seen_.erase(key);
            listBase_.erase(key);
        }
    }
    pending_[key] = value;
    if (value)
        values_.insert(key, *value);
    else
        values_.remove(key);
    save();
}

// Another process (the command line beside the application, another copy) may have written
// since: what is on disk now is the start, and this copy's changes go over it. A file damaged
// meanwhile is kept aside first, and then what this copy holds is written.
void IniPreferenceBackend::save() {
    if (!writable_) return;
    StoreLock held(*this);
    const QString path = QString::fromStdString(filePath_);
    const QFileInfo info(path);
    Values merged = values_;
    if (info.exists()) {
        const auto raw = info.isFile() ? readWhole(path) : std::nullopt;
        std::optional<Values> disk;
        if (raw && *raw == lastKnown_) {
            disk = onDisk_;
        } else if (raw) {
            disk = parse(normalised(*raw));
            if (!disk) keepDamagedFile(*raw, false);
        } else {
            keepDamagedFile(QByteArray(), false);
        }
        if (!writable_) return;
        if (disk) {
            merged = *disk;
            for (const auto& [key, value] : pending_) {
                if (!value) {
                    merged.remove(key);
                } else if (isMergedList(key) && merged.contains(key) && listBase_.count(key)) {
                    merged.insert(key, QString::fromStdString(StoredListMerge::merged(
                                           listBase_[key].toStdString(),
                                           textOf(*value).toStdString(),
                                           textOf(merged.value(key)).toStdString())));
                } else {
                    merged.insert(key, *value);
                }
            }
        }
    }
    const auto bytes = serialize(merged);
    if (!bytes || !SafeFileWriter::writeFile(path, *bytes)) {
        noteSaveFailure();
        return;
    }
    lastKnown_ = *bytes;
    onDisk_ = merged;
    values_ = std::move(merged);
    pending_.clear();
    listBase_.clear();
}

void IniPreferenceBackend::noteSaveFailure() {
    if (saveFailed_) return;
    saveFailed_ = true;
    addNotice("Settings cannot be saved to '" + filePath_ + "'; changes last until Mirevo quits.");
}

std::string IniPreferenceBackend::defaultFilePath() {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (dir.isEmpty()) dir = QDir::homePath() + QStringLiteral("/.config");
    return (dir + QStringLiteral("/mirevo/mirevo.ini")).toStdString();
}

IniPreferenceBackend* IniPreferenceBackend::installAsDefaultsStore(
    const std::optional<std::string>& filePath) {
    auto store = std::make_unique<IniPreferenceBackend>(filePath.value_or(defaultFilePath()));
    IniPreferenceBackend* raw = store.get();
    PreferenceStore::setDefaultsStore(std::move(store));
    return raw;
}

}  // namespace mirevo
