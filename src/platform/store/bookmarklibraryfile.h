#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "core/codes/bookmarklist.h"

namespace mirevo {

// The bookmark library's own file, beside the preferences ("<config>/mirevo/bookmarks.txt"), in
// the text form of BookmarkList. It is kept out of the preferences file, which is rewritten
// whenever a preference changes (the pattern's autosave among them), so a long library with its
// thumbnails is written only when the library itself changes.
class BookmarkLibraryFile {
public:
    // "<config>/mirevo/bookmarks.txt", the folder of IniPreferenceBackend::defaultFilePath().
    static std::string defaultFilePath();

    // None when there is no file yet (the library has not been made); an empty text for an
    // empty library. A file too large to be a library, or one that cannot be read, reads as
    // none too, and is first moved aside to "<path>.unread" (a number added when that is taken),
    // so the library that starts over never writes over it.
    static std::optional<std::string> read(const std::string& path = defaultFilePath());
    // The file as it is, for a reader that must change nothing (the command line): a file
    // read() would move aside stays where it is, and the reading says why it is unreadable.
    struct Reading {
        enum class State { Missing, Read, Unreadable };
        State state = State::Missing;
        std::string text;     // the file's bytes when Read
        std::string problem;  // why not, when Unreadable
    };
    static Reading peek(const std::string& path = defaultFilePath());
    // Replaces the file atomically; false when it could not be written, the old file then stays.
    static bool write(const std::string& text, const std::string& path = defaultFilePath());
    // Two copies of Mirevo may share the library: under a lock beside the file, what this copy
    // changed since it held `base` is applied to what the file holds now, bookmark by bookmark.
    // The text now stored, or none when it could not be written.
    static std::optional<std::string> writeMerged(const std::string& base, const std::string& mine,
                                                  const std::string& path = defaultFilePath());

    static constexpr long long kMaxFileBytes = 256LL * 1024 * 1024;

    // What the library holds: up to kMaxBookmarks (a full library refuses another rather than
    // drop one), names cut at kNameLength.
    static constexpr uint64_t kMaxBookmarks = 1000;
    static constexpr uint64_t kNameLength = 100;
    // The identifier, revision and checksum the application keeps its bookmarks under.
    static constexpr uint8_t kFormatId = 0, kFormatRevision = 1;
    static constexpr uint64_t kFormatChecksum = 0;
    // The library's text (or the preferences' older list) as bookmarks, in the format the
    // application keeps them under; entries of another format are kept aside, not shown.
    static BookmarkList listFromText(std::string_view text, uint64_t maxItems = kMaxBookmarks);
    // Takes in, at the front, what an older Mirevo added to its own list (it knows only the
    // preferences) since the library was made; true when the library grew.
    static bool takeInOlder(BookmarkList& library, const BookmarkList& older);
};

}  // namespace mirevo
