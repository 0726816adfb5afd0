/*
 * Reads and writes preferences through the process-wide store, with the preference table deciding
 * a typed preference's key, type, default and range. A write goes through setValue, which checks
 * the type, stores, reads back and calls the observers if the reading changed; value applies the
 * range rule for both readings. Bookmark lists bypass that path and are kept as serialized text
 * under fixed keys, without a notice to observers. saveInitialValues belongs before the first
 * read, because a boolean with neither a stored value nor a registered fallback reads as false,
 * whatever its table default.
 */
#include "core/prefs/preferences.h"

#include <cstdio>

#include "core/codes/bookmarklist.h"

namespace mirevo {

namespace {
using Type = PreferenceDefinition::Type;

std::string keyText(const PreferenceDefinition& definition) { return std::string(definition.key); }

PreferenceValue defaultValue(const PreferenceDefinition& definition) {
    switch (definition.type) {
        case Type::Boolean:
            // Comparing with 0 yields a bool; the bare number would put an int64_t into the
            // variant, and a later std::get<bool> would throw.
            return definition.defaultValue != 0;
        case Type::Integer:
            return definition.defaultValue;
        case Type::Text:
            return std::string();
    }
    return std::string();
}

// PreferenceValue's alternatives come in the order of the table's types.
static_assert(std::is_same_v<std::variant_alternative_t<0, PreferenceValue>, bool> &&
              std::is_same_v<std::variant_alternative_t<1, PreferenceValue>, int64_t> &&
              std::is_same_v<std::variant_alternative_t<2, PreferenceValue>, std::string>);
// Compares positions: an int64_t value has index 1, which equals Type::Integer.
bool holdsType(const PreferenceValue& value, Type type) {
    return value.index() == static_cast<std::size_t>(type);
}
}  // namespace

PreferenceStore::Dictionary Preferences::initialUserDefaults() {
    PreferenceStore::Dictionary defaults;
    // Rows that are not registered stay out, so valueExistsForKey is false for them until
    // something is stored.
    for (const PreferenceDefinition& definition : kPreferenceTable)
        if (definition.registered) defaults.emplace(keyText(definition), defaultValue(definition));
    return defaults;
}

void Preferences::saveInitialValues() const {
    PreferenceStore::registerDefaultsFromDictionary(initialUserDefaults());
}

PreferenceValue Preferences::value(PreferenceKey id) const {
    const PreferenceDefinition& definition = preferenceDefinition(id);
    const std::string key = keyText(definition);
    switch (definition.type) {
        case Type::Boolean:
            return PreferenceStore::boolForKey(key);
        case Type::Integer:
            // Without any value an integer reads as its default, even where 0 is in range.
            if (!PreferenceStore::valueExistsForKey(key)) return definition.defaultValue;
            // Limits the result and leaves the stored number alone. With a range of 100..600 and
            // an outside of 300, a stored 700 reads as 300, not as the nearer bound 600.
            return definition.range.limited(PreferenceStore::integerForKey(key));
        case Type::Text:
            return PreferenceStore::stringForKey(key).value_or(std::string());
    }
    return defaultValue(definition);
}

// Compares readings, not stored numbers. With a range of 100..600, an outside of 300 and onWrite
// off, replacing a stored 700 by 50 reads as 300 both times, so no observer is called.
void Preferences::setValue(PreferenceKey id, const PreferenceValue& value) {
    const PreferenceDefinition& definition = preferenceDefinition(id);
    // A value of another type is dropped silently; past this check the std::get calls below cannot
    // throw.
    if (!holdsType(value, definition.type)) return;
    const std::string key = keyText(definition);
    const PreferenceValue before = this->value(id);
    switch (definition.type) {
        case Type::Boolean:
            PreferenceStore::setBool(std::get<bool>(value), key);
            break;
        case Type::Integer: {
            const int64_t v = std::get<int64_t>(value);
            PreferenceStore::setInteger(definition.range.onWrite ? definition.range.limited(v) : v,
                                        key);
            break;
        }
        case Type::Text:
            PreferenceStore::setString(std::get<std::string>(value), key);
            break;
    }
    if (this->value(id) != before) notify(id);
}

Preferences::ObserverId Preferences::addObserver(Observer observer) {
    std::lock_guard lock(observersMutex_);
    // Ids count up from 1 and are not reused after a removal, so an old id cannot remove a later
    // observer.
    const ObserverId id = nextObserverId_++;
    observers_.emplace_back(id, std::move(observer));
    return id;
}

void Preferences::removeObserver(ObserverId id) {
    std::lock_guard lock(observersMutex_);
    std::erase_if(observers_, [id](const auto& entry) { return entry.first == id; });
}

void Preferences::notify(PreferenceKey id) const {
    // A copy, so that an observer may add or remove observers while it is told.
    std::vector<std::pair<ObserverId, Observer>> observers;
    {
        std::lock_guard lock(observersMutex_);
        observers = observers_;
    }
    // Runs without the lock, since observersMutex_ is not recursive and a callback that adds an
    // observer would lock it twice. An observer removed during this round is still in the copy and
    // can still be called.
    for (const auto& [observerId, observer] : observers) observer(id);
}

namespace {
BookmarkList storedBookmarkList(const char* key, uint64_t maxItems, uint64_t maxItemLength,
                                uint8_t bdfID, uint8_t bdfRevision, uint64_t bdfChecksum) {
    const auto text = PreferenceStore::stringForKey(key);
    // Missing and empty text both lead to a list built from the limits and expected values alone.
    if (text && !text->empty())
        return BookmarkList::fromText(*text, maxItems, maxItemLength, bdfID, bdfRevision,
                                      bdfChecksum);
    return BookmarkList(maxItems, maxItemLength, bdfID, bdfRevision, bdfChecksum);
}
}  // namespace

BookmarkList Preferences::bookmarkList(uint64_t withMaxItems, uint64_t maxItemLength,
                                       uint8_t bdfIDExpected, uint8_t bdfRevisionExpected,
                                       uint64_t bdfChecksumExpected) const {
    BookmarkList list = storedBookmarkList(kBookmarkListKey, withMaxItems, maxItemLength,
                                           bdfIDExpected, bdfRevisionExpected, bdfChecksumExpected);
    // The list itself is not written back here, so later reads store the same texts again while
    // the stored list still yields archived entries.
    if (list.archivedCount() > 0) saveArchivedBookmarkStringsFromBookmarkList(list);
    return list;
}

void Preferences::setBookmarkList(const BookmarkList& list) {
    PreferenceStore::setString(BookmarkList::toText(list), kBookmarkListKey);
}

BookmarkList Preferences::bookmarkListArchive(uint64_t withMaxItems, uint64_t maxItemLength,
                                              uint8_t bdfIDExpected, uint8_t bdfRevisionExpected,
                                              uint64_t bdfChecksumExpected) const {
    return storedBookmarkList(kBookmarkListArchiveKey, withMaxItems, maxItemLength, bdfIDExpected,
                              bdfRevisionExpected, bdfChecksumExpected);
}

void Preferences::setBookmarkListArchive(const BookmarkList& list) {
    PreferenceStore::setString(BookmarkList::toText(list), kBookmarkListArchiveKey);
}

std::string Preferences::archivedBookmarkStringsKeyAtRevision(uint8_t revision) {
    char key[40];
    // Two digits are a minimum: revision 7 ends in "Rev07", revision 123 in "Rev123". The longest
    // key is 24 characters, well within the buffer.
    std::snprintf(key, sizeof key, "BookmarkArchiveBDFRev%02d", static_cast<int>(revision));
    return key;
}

void Preferences::saveArchivedBookmarkStringsFromBookmarkList(const BookmarkList& list) const {
    const Bookmark* first = list.archivedAt(0);
    if (first == nullptr) return;  // nothing archived, nothing to say
    std::string text;
    for (uint64_t i = 0; i < list.archivedCount(); ++i) {
        if (i > 0) text += '\n';
        text += list.archivedDisplayText(i);
    }
    // The first archived bookmark's revision picks the key for the whole text, which replaces what
    // was stored there before.
    PreferenceStore::setString(text,
                               archivedBookmarkStringsKeyAtRevision(first->bookmarkRevision()));
}

}  // namespace mirevo
