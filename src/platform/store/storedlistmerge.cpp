/*
 * Merges two separately edited copies of a bookmark list against the text they started from and
 * returns list text again. The three texts are cut into entries keyed by id. A walk over theirs
 * drops or updates entries, then a walk over mine inserts additions, and the result is joined with
 * the list separator.
 */
#include "platform/store/storedlistmerge.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/codes/bookmark.h"
#include "core/codes/bookmarklist.h"

namespace mirevo {

namespace {
struct Entry {
    std::string id;
    std::string text;
};

std::vector<Entry> entriesOf(std::string_view text) {
    std::vector<Entry> entries;
    if (text.empty()) return entries;
    for (std::string_view part :
         Bookmark::componentsSeparatedByString(text, BookmarkList::kListSeparator)) {
        // The second field is the id; a part with fewer fields is its own id, so editing it makes
        // it another entry.
        const auto fields = Bookmark::componentsSeparatedByString(part, Bookmark::kItemSeparator, 3);
        entries.push_back({std::string(fields.size() >= 2 ? fields[1] : part), std::string(part)});
    }
    return entries;
}
}  // namespace

std::string StoredListMerge::merged(std::string_view base, std::string_view mine,
                                    std::string_view theirs) {
    std::unordered_map<std::string, std::string> baseText;
    // When an id occurs twice, emplace keeps the first text.
    for (Entry& e : entriesOf(base)) baseText.emplace(e.id, std::move(e.text));
    const std::vector<Entry> mineEntries = entriesOf(mine);
    std::unordered_map<std::string, const Entry*> mineById;
    for (const Entry& e : mineEntries) mineById.emplace(e.id, &e);

    std::vector<Entry> result;
    std::unordered_set<std::string> present;
    for (Entry& e : entriesOf(theirs)) {
        const bool known = baseText.count(e.id) > 0;
        const auto m = mineById.find(e.id);
        if (known && m == mineById.end()) continue;  // removed here
        if (!present.insert(e.id).second) continue;
        // Base A1, mine A3 and theirs A2 give A3: a change made here wins over one made there.
        // With mine still A1, A2 stays.
        if (m != mineById.end() && (!known || m->second->text != baseText[e.id]))
            e.text = m->second->text;  // changed (or added as well) here
        result.push_back(std::move(e));
    }
    // Added here: just after the entry it follows here, or first when it is first here, so
    // what was put at the front stays there and what was put at the end stays last.
    for (size_t i = 0; i < mineEntries.size(); ++i) {
        const Entry& e = mineEntries[i];
        if (baseText.count(e.id) > 0 || present.count(e.id) > 0) continue;
        auto at = result.begin();
        // Looks back for the nearest neighbour that survived: mine A,X,B into theirs B,A gives
        // B,A,X.
        for (size_t j = i; j-- > 0;) {
            if (present.count(mineEntries[j].id) == 0) continue;
            at = std::next(std::find_if(result.begin(), result.end(), [&](const Entry& r) {
                return r.id == mineEntries[j].id;
            }));
            break;
        }
        result.insert(at, e);
        // Lets the next addition anchor to this one, so a run of them keeps its order.
        present.insert(e.id);
    }

    std::string out;
    for (size_t i = 0; i < result.size(); ++i) {
        if (i != 0) out += BookmarkList::kListSeparator;
        out += result[i].text;
    }
    return out;
}

}  // namespace mirevo
