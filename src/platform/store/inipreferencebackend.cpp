#include "platform/store/inipreferencebackend.h"

#include <algorithm>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

#include "core/prefs/preferencestore.h"
#include "platform/output/safefilewriter.h"

namespace mirevo {

namespace {
QString qKey(const std::string& key) { return QString::fromStdString(key); }

const char* const kCounterKeys[] = {"LaunchCount"};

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

IniPreferenceBackend::IniPreferenceBackend(const std::string& filePath)
    : filePath_(filePath), workFolder_(std::make_unique<QTemporaryDir>()) {
    const QString path = QString::fromStdString(filePath);
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QFileInfo info(path);
    if (!info.exists()) {
        load(QByteArray());
        return;
    }
    const auto raw = info.isFile() ? readWhole(path) : std::nullopt;
    if (raw && load(normalised(*raw))) {
        lastKnown_ = *raw;
        return;
    }
    readable_ = false;
    if (!raw) load(QByteArray());
    keepDamagedFile(raw.value_or(QByteArray()), raw.has_value());
}

IniPreferenceBackend::~IniPreferenceBackend() = default;

bool IniPreferenceBackend::load(const QByteArray& text) {
    const QString work = workFolder_->filePath(QStringLiteral("mirevo.ini"));
    settings_.reset();
    bool ok = false;
    {
        QFile file(work);
        ok = file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
             file.write(text) == text.size();
    }
    if (ok) {
        settings_ = std::make_unique<QSettings>(work, QSettings::IniFormat);
        // QSettings reads the file lazily; ask once so a broken file is known now.
        (void)settings_->allKeys();
        ok = settings_->status() == QSettings::NoError;
    }
    if (!ok) {
        QFile::remove(work);
        settings_ = std::make_unique<QSettings>(work, QSettings::IniFormat);
    }
    return ok;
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
    if (rawKnown && load(parsableLines(normalised(raw))) && !settings_->allKeys().isEmpty()) save();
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
    const QVariant v = settings_->value(qKey(key));
    if (!v.isValid()) return std::nullopt;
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
            return PreferenceValue(v.toStringList().join(QStringLiteral(", ")).toStdString());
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
    refreshFromDisk();
    if (const bool* b = std::get_if<bool>(&value))
        settings_->setValue(qKey(key), *b);
    else if (const int64_t* i = std::get_if<int64_t>(&value))
        settings_->setValue(qKey(key), static_cast<qlonglong>(*i));
    else
        settings_->setValue(qKey(key), QString::fromStdString(std::get<std::string>(value)));
    save();
}

void IniPreferenceBackend::remove(const std::string& key) {
    refreshFromDisk();
    settings_->remove(qKey(key));
    save();
}

// Another process (the command line beside the application) may have written since: start from
// its file, as QSettings would have merged it. A file damaged meanwhile is kept aside first.
void IniPreferenceBackend::refreshFromDisk() {
    if (!writable_) return;
    const QString path = QString::fromStdString(filePath_);
    const QFileInfo info(path);
    if (!info.exists()) return;
    const auto raw = info.isFile() ? readWhole(path) : std::nullopt;
    if (raw && *raw == lastKnown_) return;
    // Keep what this process holds, in case the other file is damaged.
    const QString work = workFolder_->filePath(QStringLiteral("mirevo.ini"));
    settings_->sync();
    const auto mine = readWhole(work);
    if (raw && load(normalised(*raw))) {
        lastKnown_ = *raw;
        return;
    }
    keepDamagedFile(raw.value_or(QByteArray()), false);
    if (mine) load(*mine);
}

void IniPreferenceBackend::save() {
    if (!writable_) return;
    settings_->sync();
    const auto bytes = settings_->status() == QSettings::NoError
                           ? readWhole(workFolder_->filePath(QStringLiteral("mirevo.ini")))
                           : std::nullopt;
    if (!bytes || !SafeFileWriter::writeFile(QString::fromStdString(filePath_), *bytes)) {
        noteSaveFailure();
        return;
    }
    lastKnown_ = *bytes;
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
