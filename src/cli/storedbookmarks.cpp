/*
 * Reads the bookmark library into a plain list of names and codes, and finds one bookmark in that
 * list by name. The library file's text is checked for entries that do not read before it is
 * parsed, so read gives either a list or a Failure saying what is wrong. The lookup works on the
 * finished list alone and does not go back to the file.
 */
#include "cli/storedbookmarks.h"

#include <optional>
#include <string_view>

#include "cli/inputquote.h"
#include "core/codes/bookmarklist.h"
#include "core/prefs/preferences.h"
#include "core/prefs/preferencestore.h"
#include "platform/store/bookmarklibraryfile.h"

namespace mirevo {

namespace cli {

namespace {
// Why the list reading would skip entries without a word (as Bookmark::fromText refuses
// them); none when every entry reads.
std::optional<std::string> damage(std::string_view text) {
    // An empty text is an empty library, so it passes before the splitting can judge it as an
    // entry.
    if (text.empty()) return std::nullopt;
    const auto parts = Bookmark::componentsSeparatedByString(text, BookmarkList::kListSeparator);
    size_t bad = 0;
    for (const std::string_view part : parts) {
        const auto fields =
            Bookmark::componentsSeparatedByString(part, Bookmark::kItemSeparator, 8);
        // The field count is tested first, so fields[0] is there when it is read. An entry of six
        // or eight fields is bad whatever its version.
        if (fields.size() != 7 ||
            Bookmark::intValueOfText(fields[0]) != int32_t(Bookmark::kBookmarkFormatVersion))
            ++bad;
    }
    if (bad == 0) return std::nullopt;
    if (parts.size() == 1) return std::string("its one entry does not read as a bookmark");
    // With 2 bad entries of 5 this gives "2 of its 5 entries do not read as bookmarks".
    return std::to_string(bad) + " of its " + std::to_string(parts.size()) + " entries " +
           (bad == 1 ? "does not read as a bookmark" : "do not read as bookmarks");
}

// A few of them, for a one-line message.
constexpr size_t kNamesShown = 5;

std::string quotedList(const std::vector<const StoredBookmarks::Entry*>& entries) {
    std::string text;
    for (size_t i = 0; i < entries.size() && i < kNamesShown; ++i)
        text += (i == 0 ? "'" : ", '") + quotedInput(entries[i]->name) + "' (" +
                quotedInput(entries[i]->code) + ")";
    // Seven entries give five names and then " and 2 more".
    if (entries.size() > kNamesShown)
        text += " and " + std::to_string(entries.size() - kNamesShown) + " more";
    return text;
}

QString trimmedName(const std::string& name) { return QString::fromStdString(name).trimmed(); }
}  // namespace

std::variant<StoredBookmarks, Failure> StoredBookmarks::read() {
    const std::string path = BookmarkLibraryFile::defaultFilePath();
    const BookmarkLibraryFile::Reading file = BookmarkLibraryFile::peek(path);
    using State = BookmarkLibraryFile::Reading::State;
    if (file.state == State::Unreadable)
        return inputOutputFailure("cannot read the bookmark library '" + path +
                                  "': " + file.problem);
    // Has to run on the raw text: once listFromText has made the list, the skipped entries are no
    // longer there to count.
    if (const auto why = damage(file.text))
        return inputOutputFailure("the bookmark library '" + path + "' is damaged: " + *why);

    const std::string older =
        PreferenceStore::stringForKey(Preferences::kBookmarkListKey).value_or(std::string());
    BookmarkList list =
        BookmarkLibraryFile::listFromText(file.state == State::Read ? file.text : older);
    // Only a file that was read needs this merge; otherwise list was already built from older
    // itself.
    if (file.state == State::Read && !older.empty())
        BookmarkLibraryFile::takeInOlder(list, BookmarkLibraryFile::listFromText(older));
    StoredBookmarks stored;
    for (const Bookmark& b : list.bookmarkItemArray())
        stored.entries_.push_back({b.displayString(), b.magicCodeString()});
    return stored;
}

std::variant<StoredBookmarks::Entry, Failure> StoredBookmarks::named(const QString& name) const {
    std::vector<const Entry*> exact, loose;
    const std::string wanted = name.toStdString();
    const QString trimmed = name.trimmed();
    for (const Entry& e : entries_) {
        // White space and case count here. With "Sea" and "sea " stored, "Sea" finds the first
        // alone, while "SEA" matches both loosely and ends as ambiguous.
        if (e.name == wanted) exact.push_back(&e);
        if (QString::compare(trimmedName(e.name), trimmed, Qt::CaseInsensitive) == 0)
            loose.push_back(&e);
    }
    const std::vector<const Entry*>& found = exact.empty() ? loose : exact;
    // The pointers lead into entries_, so the match is copied out for the caller.
    if (found.size() == 1) return *found.front();
    const std::string quoted = "'" + quotedInput(wanted) + "'";
    if (found.empty())
        return usageFailure("no bookmark named " + quoted +
                            (entries_.empty() ? std::string("; the bookmark library is empty")
                                              : std::string("; mirevo bookmarks lists them")));
    // Bookmarks of the very same name cannot be told apart by name, so this message offers only
    // the code.
    if (!exact.empty())
        return usageFailure(std::to_string(found.size()) + " bookmarks are named " + quoted + ": " +
                            quotedList(found) + "; give one's code with --code");
    return usageFailure("the bookmark name " + quoted + " is ambiguous: " + quotedList(found) +
                        "; give a name as mirevo bookmarks lists it, or a code with --code");
}

}  // namespace cli

}  // namespace mirevo
