#include "platform/store/inipreferencebackend.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>

#include "core/prefs/preferencestore.h"

namespace mirevo {

namespace {
QString qKey(const std::string& key) { return QString::fromStdString(key); }
}  // namespace

IniPreferenceBackend::IniPreferenceBackend(const std::string& filePath) : filePath_(filePath) {
    const QString path = QString::fromStdString(filePath);
    QDir().mkpath(QFileInfo(path).absolutePath());
    settings_ = std::make_unique<QSettings>(path, QSettings::IniFormat);
    // QSettings reads the file lazily; ask once so a broken file is known now.
    (void)settings_->childKeys();
    readable_ = settings_->status() == QSettings::NoError;
    if (!readable_) {
        // Forget whatever was half-parsed: every key reads as absent. A later write replaces
        // the file when QSettings is able to.
        settings_->clear();
    }
}

IniPreferenceBackend::~IniPreferenceBackend() = default;

std::optional<PreferenceValue> IniPreferenceBackend::value(const std::string& key) const {
    const QVariant v = settings_->value(qKey(key));
    if (!v.isValid()) return std::nullopt;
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
    if (const bool* b = std::get_if<bool>(&value))
        settings_->setValue(qKey(key), *b);
    else if (const int64_t* i = std::get_if<int64_t>(&value))
        settings_->setValue(qKey(key), static_cast<qlonglong>(*i));
    else
        settings_->setValue(qKey(key), QString::fromStdString(std::get<std::string>(value)));
    settings_->sync();
}

void IniPreferenceBackend::remove(const std::string& key) {
    settings_->remove(qKey(key));
    settings_->sync();
}

std::string IniPreferenceBackend::defaultFilePath() {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (dir.isEmpty()) dir = QDir::homePath() + QStringLiteral("/.config");
    return (dir + QStringLiteral("/mirevo/mirevo.ini")).toStdString();
}

void IniPreferenceBackend::installAsDefaultsStore(const std::optional<std::string>& filePath) {
    PreferenceStore::setDefaultsStore(
        std::make_unique<IniPreferenceBackend>(filePath.value_or(defaultFilePath())));
}

}  // namespace mirevo
