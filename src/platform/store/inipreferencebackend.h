#pragma once
#include <memory>
#include <optional>
#include <string>

#include "core/prefs/preferencebackend.h"

class QSettings;

namespace mirevo {

// The persistent defaults store: an INI file under the XDG config directory
// ("$XDG_CONFIG_HOME/mirevo/mirevo.ini", by default "~/.config/mirevo/mirevo.ini").
// Every write is synced to disk at once, so a value survives a crash right after it. A file that
// cannot be read or parsed reads as empty; the application then starts as on a fresh store.
class IniPreferenceBackend : public PreferenceBackend {
public:
    explicit IniPreferenceBackend(const std::string& filePath);
    ~IniPreferenceBackend() override;

    std::optional<PreferenceValue> value(const std::string& key) const override;
    void setValue(const std::string& key, const PreferenceValue& value) override;
    void remove(const std::string& key) override;

    const std::string& filePath() const { return filePath_; }
    bool isReadable() const { return readable_; }

    // "<config>/mirevo/mirevo.ini", the config directory taken from QStandardPaths.
    static std::string defaultFilePath();
    // Makes the store over defaultFilePath() (or the given file) the stored layer of
    // PreferenceStore. The application and the command line call it first thing.
    static void installAsDefaultsStore(const std::optional<std::string>& filePath = std::nullopt);

private:
    std::string filePath_;
    std::unique_ptr<QSettings> settings_;
    bool readable_ = true;
};

}  // namespace mirevo
