#pragma once
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/prefs/preferencestore.h"
#include "core/prefs/preferencetable.h"

namespace mirevo {

class BookmarkList;

// The application's preferences over the process-wide PreferenceStore: typed reads and writes
// driven by kPreferenceTable, and a notice to observers whenever a write changes what a
// preference reads as. A range rule never rewrites a stored value on reading.
//
// The application makes one and hands it to whoever reads preferences, so that everyone who
// writes through it is heard by everyone who observes it. Reads are safe from any thread.
class Preferences {
public:
    using Observer = std::function<void(PreferenceKey)>;
    using ObserverId = uint64_t;

    Preferences() = default;
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    static PreferenceStore::Dictionary initialUserDefaults();
    void saveInitialValues() const;  // registers the fallbacks; stores nothing

    // Any preference, as it reads (with its range rule) and as it is written (with its write
    // rule). The value must hold the preference's type; one of another type is not stored.
    PreferenceValue value(PreferenceKey id) const;
    void setValue(PreferenceKey id, const PreferenceValue& value);

    // Observers hear of every write that changes what the preference reads as, on the writer's
    // thread, after the value is stored.
    ObserverId addObserver(Observer observer);
    void removeObserver(ObserverId id);

    // 1 = last pattern, 2 = randomize
    int64_t startupTileStyle() const { return read<int64_t, PreferenceKey::StartupTileStyle>(); }
    void setStartupTileStyle(int64_t value) { write<PreferenceKey::StartupTileStyle>(value); }
    // 0 = PNG, 1 = JPEG
    int64_t fileType() const { return read<int64_t, PreferenceKey::FileType>(); }
    void setFileType(int64_t value) { write<PreferenceKey::FileType>(value); }
    int64_t imagePixelSize() const { return read<int64_t, PreferenceKey::ImagePixelSize>(); }
    void setImagePixelSize(int64_t value) { write<PreferenceKey::ImagePixelSize>(value); }
    bool useCropMarksOnFiles() const { return read<bool, PreferenceKey::UseCropMarksOnFiles>(); }
    void setUseCropMarksOnFiles(bool value) { write<PreferenceKey::UseCropMarksOnFiles>(value); }
    bool useCropMarksOnPrints() const { return read<bool, PreferenceKey::UseCropMarksOnPrints>(); }
    void setUseCropMarksOnPrints(bool value) { write<PreferenceKey::UseCropMarksOnPrints>(value); }
    bool useGrayScale() const { return read<bool, PreferenceKey::UseGrayScale>(); }
    void setUseGrayScale(bool value) { write<PreferenceKey::UseGrayScale>(value); }
    bool darkModeStyle() const { return read<bool, PreferenceKey::DarkModeStyle>(); }
    void setDarkModeStyle(bool value) { write<PreferenceKey::DarkModeStyle>(value); }
    bool stickySettingSliders() const { return read<bool, PreferenceKey::StickySettingSliders>(); }
    void setStickySettingSliders(bool value) { write<PreferenceKey::StickySettingSliders>(value); }
    bool showSettingsLabelText() const {
        return read<bool, PreferenceKey::ShowSettingsLabelText>();
    }
    void setShowSettingsLabelText(bool value) {
        write<PreferenceKey::ShowSettingsLabelText>(value);
    }
    bool showReviewPrompt() const { return read<bool, PreferenceKey::PromptForReview>(); }
    void setShowReviewPrompt(bool value) { write<PreferenceKey::PromptForReview>(value); }
    bool soundEffectsEnabled() const { return read<bool, PreferenceKey::SoundEffectsEnabled>(); }
    void setSoundEffectsEnabled(bool value) { write<PreferenceKey::SoundEffectsEnabled>(value); }
    int64_t soundEffectsVolume() const {
        return read<int64_t, PreferenceKey::SoundEffectsVolume>();
    }
    void setSoundEffectsVolume(int64_t value) { write<PreferenceKey::SoundEffectsVolume>(value); }
    double soundEffectsNormalizedVolume() const {
        return static_cast<double>(soundEffectsVolume()) / static_cast<double>(kSoundVolumeMax);
    }
    std::string fileNamePrefix() const {
        return read<std::string, PreferenceKey::FileNamePrefix>();
    }
    // None leaves the stored prefix as it is; the empty text clears it.
    void setFileNamePrefix(const std::optional<std::string>& value) {
        if (value) write<PreferenceKey::FileNamePrefix>(*value);
    }

    // The settings Randomize leaves alone, as setting indices separated by commas.
    std::string lockedSettings() const {
        return read<std::string, PreferenceKey::LockedSettings>();
    }
    void setLockedSettings(const std::string& value) {
        write<PreferenceKey::LockedSettings>(value);
    }
    // The preview draws the picture 3 x 3 so its seams show.
    bool showTiledPreview() const { return read<bool, PreferenceKey::ShowTiledPreview>(); }
    void setShowTiledPreview(bool value) { write<PreferenceKey::ShowTiledPreview>(value); }

    // The folder the save panel last saved into; empty before the first save.
    std::string lastSaveFolder() const {
        return read<std::string, PreferenceKey::LastSaveFolder>();
    }
    void setLastSaveFolder(const std::string& value) {
        write<PreferenceKey::LastSaveFolder>(value);
    }
    // The main window's place and size as the window system describes them (base64 text).
    std::string mainWindowGeometry() const {
        return read<std::string, PreferenceKey::MainWindowGeometry>();
    }
    void setMainWindowGeometry(const std::string& value) {
        write<PreferenceKey::MainWindowGeometry>(value);
    }
    // Where pattern links point, the magic code in the fragment so no server sees it. The
    // stored text; empty (the default) stands for kDefaultLinkBase.
    static constexpr const char* kDefaultLinkBase = "https://mirevo.org/p/";
    std::string linkBase() const { return read<std::string, PreferenceKey::LinkBase>(); }
    void setLinkBase(const std::string& value) { write<PreferenceKey::LinkBase>(value); }
    std::string linkBaseOrDefault() const {
        const std::string base = linkBase();
        return base.empty() ? kDefaultLinkBase : base;
    }

    // Bookmarks: the list under "BookmarkList", a separate archive list under
    // "BookmarkListArchive", and the display texts of archived bookmarks of revision r under
    // "BookmarkArchiveBDFRev%02d". Reading the list stores the texts of what it had to archive.
    BookmarkList bookmarkList(uint64_t withMaxItems, uint64_t maxItemLength, uint8_t bdfIDExpected,
                              uint8_t bdfRevisionExpected, uint64_t bdfChecksumExpected) const;
    void setBookmarkList(const BookmarkList& list);
    BookmarkList bookmarkListArchive(uint64_t withMaxItems, uint64_t maxItemLength,
                                     uint8_t bdfIDExpected, uint8_t bdfRevisionExpected,
                                     uint64_t bdfChecksumExpected) const;
    void setBookmarkListArchive(const BookmarkList& list);
    static std::string archivedBookmarkStringsKeyAtRevision(uint8_t revision);
    void saveArchivedBookmarkStringsFromBookmarkList(const BookmarkList& list) const;
    static constexpr const char* kBookmarkListKey = "BookmarkList";
    static constexpr const char* kBookmarkListArchiveKey = "BookmarkListArchive";

    static constexpr int64_t kImagePixelSizeMin =
        preferenceDefinition(PreferenceKey::ImagePixelSize).range.min;
    static constexpr int64_t kImagePixelSizeMax =
        preferenceDefinition(PreferenceKey::ImagePixelSize).range.max;
    static constexpr int64_t kSoundVolumeMax =
        preferenceDefinition(PreferenceKey::SoundEffectsVolume).range.max;

private:
    template <class T, PreferenceKey K>
    T read() const {
        static_assert(preferenceDefinition(K).type == PreferenceDefinition::typeOf<T>(),
                      "read with the preference's own type");
        return std::get<T>(value(K));
    }
    template <PreferenceKey K, class T>
    void write(const T& value) {
        static_assert(preferenceDefinition(K).type == PreferenceDefinition::typeOf<T>(),
                      "write with the preference's own type");
        setValue(K, PreferenceValue(value));
    }
    void notify(PreferenceKey id) const;

    mutable std::mutex observersMutex_;
    std::vector<std::pair<ObserverId, Observer>> observers_;
    ObserverId nextObserverId_ = 1;
};

}  // namespace mirevo
