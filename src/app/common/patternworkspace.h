#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <QObject>
#include <QString>

#include "app/common/patternchangecommand.h"
#include "core/codes/bookmarklist.h"
#include "core/document/patterndocument.h"
#include "platform/store/bookmarklibraryfile.h"

class QUndoStack;

namespace mirevo {

class Bookmark;
class Preferences;
class PreferencesNotifier;

// What the main window works on: the current pattern, the bookmark list and the pattern's
// history, over the application's preferences. Whoever changes the pattern or the list does it
// here, or says so here right after changing the settings in place, and whoever shows them
// follows patternChanged and bookmarksChanged. The window and its commands share one; a new
// window gets a new one, loaded from the store.
//
// Main thread only.
class PatternWorkspace : public QObject {
    Q_OBJECT
public:
    // How the pattern changed, so that each listener knows how to follow.
    enum class Change {
        Replaced,  // as a whole: randomize, reset, a variation, a bookmark, a picture, a hand-off
        Adjusted,  // one setting, from its popover
        Animated,  // the animation's next step (the history takes the animation when it stops)
        Recalled,  // undo or redo
    };
    Q_ENUM(Change)

    static constexpr int kHistoryLimit = 200;
    // The library's size; a full library refuses another bookmark rather than drop one.
    static constexpr uint64_t kMaxBookmarks = BookmarkLibraryFile::kMaxBookmarks;
    // The length a bookmark's name is cut at.
    static constexpr uint64_t kBookmarkNameLength = BookmarkLibraryFile::kNameLength;
    // How many bookmarks the preferences keep for an older Mirevo, which knows only those.
    static constexpr uint64_t kStoredListItems = 2;

    // Loads the stored pattern, or a random one when the preferences ask for that at start-up,
    // and the stored bookmarks. `preferences` must outlive the workspace.
    explicit PatternWorkspace(Preferences& preferences, QObject* parent = nullptr);
    ~PatternWorkspace() override;

    Preferences& preferences() const { return preferences_; }
    PatternDocument& document() { return document_; }
    const PatternDocument& document() const { return document_; }
    PatternSettings& settings() { return document_.settings(); }
    const PatternSettings& settings() const { return document_.settings(); }
    const BookmarkList& bookmarks() const { return bookmarks_; }
    QUndoStack* undoStack() const { return undoStack_; }

    // The settings were changed in place. A replacement or an adjustment is a history step
    // named `step`; consecutive steps with one nonzero `mergeKey` become one.
    void changed(Change what, const QString& step = {}, quint64 mergeKey = 0);
    // A magic code from outside replaces the pattern as the step `step`; false, and nothing
    // changes, when it does not read.
    bool applyCode(const QString& code, const QString& step);
    // Adds a history step if the pattern differs from the last one the history knows.
    void recordStep(const QString& step, quint64 mergeKey = 0);
    void undo();
    void redo();
    // Stores the current pattern.
    void save();

    // The current pattern, as the commands and titles show it.
    int functionIndex() const;
    QString functionKeyName() const;
    QString fileNameStem() const;
    QString summary() const;
    QString fullDescription(const QString& separator) const;
    QString magicCode() const;
    // The name a picture or animation is offered under: the preferred prefix and the
    // function's name, else the pattern's own stem.
    QString proposedFileName() const;

    // The bookmark library: every change is stored at once, in the library's own file, and its
    // first items in the preferences as the list an older Mirevo reads.
    bool isBookmarked() const;  // the current pattern
    enum class Added { Yes, Known, Full };
    // Puts `bookmark` first; nothing changes when its code is on the list or the list is full.
    Added addBookmark(const Bookmark& bookmark);
    // Deletes are steps of the history, so Edit → Undo brings them back.
    void removeBookmark(uint64_t index);
    // The bookmarks at these positions, as one step; positions past the end count for nothing.
    void removeBookmarks(const std::vector<uint64_t>& indices);
    void clearBookmarks();
    // Puts `bookmarks` first, in their order, as one step: known codes are skipped, and once
    // the library is full the rest are refused rather than any dropped.
    struct Additions {
        uint64_t added = 0;
        uint64_t known = 0;
        uint64_t refused = 0;  // the library was full
    };
    Additions addBookmarks(const std::vector<Bookmark>& bookmarks, const QString& step);
    // The library as a whole, for the history's steps.
    void replaceBookmarks(const BookmarkList& list);
    // False, and nothing changes, past the end or for an empty name.
    bool renameBookmark(uint64_t index, const QString& name);

signals:
    void patternChanged(PatternWorkspace::Change what);
    void bookmarksChanged();
    // A preference the window's look follows changed (grey scale, dark mode, sticky sliders,
    // setting labels).
    void appearanceChanged();

private:
    void applyFromHistory(const PatternBytes& bytes);
    void storeBookmarks();
    void changeBookmarksAsStep(BookmarkList after, const QString& step);

    Preferences& preferences_;
    PatternDocument document_;
    std::string libraryText_;  // the library as this copy last read or wrote it; before bookmarks_,
                               // whose initializer sets it
    BookmarkList bookmarks_;
    QUndoStack* undoStack_;
    PreferencesNotifier* notifier_;
    PatternBytes knownBytes_{};
};

}  // namespace mirevo
