/*
 * Checks a three-way merge of stored bookmark lists by comparing whole strings. The helpers build
 * a list's text from bare codes, and a table gives each case a base, two edited copies of it and
 * the expected result. Because the full text is compared, entry order and names count as much as
 * membership.
 */
#include "platform/store/storedlistmerge.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace mirevo;

namespace {
// A stored bookmark entry whose magic code is `code`, with a display text.
std::string entry(const std::string& code, const std::string& name = "n") {
    // Seven fields with the sixth empty; the code is second and the name last, so a rename changes
    // only the last field.
    return "3[BMISEP]" + code + "[BMISEP]0[BMISEP]1[BMISEP]0[BMISEP][BMISEP]" + name;
}
std::string list(const std::vector<std::string>& entries) {
    std::string out;
    // The separator goes only between entries, so an empty vector gives "", the same text as a
    // cleared list.
    for (size_t i = 0; i < entries.size(); ++i) out += (i ? "[BMLSEP]" : "") + entries[i];
    return out;
}
std::string codes(const std::vector<std::string>& codes) {
    std::vector<std::string> entries;
    for (const auto& c : codes) entries.push_back(entry(c));
    return list(entries);
}
}  // namespace

TEST(StoredListMerge, EachCopysAdditionsAndRemovalsHold) {
    struct Case {
        const char* name;
        std::string base, mine, theirs, merged;
    };
    // An entry in base that one copy lacks counts as removed: base a b, mine m a b and theirs b
    // give m b.
    const Case cases[] = {
        {"both add at the front", codes({"a"}), codes({"m", "a"}), codes({"t", "a"}),
         codes({"m", "t", "a"})},
        {"I add at the end", codes({"a"}), codes({"a", "m"}), codes({"t", "a"}),
         codes({"t", "a", "m"})},
        {"I remove, they add", codes({"a", "b"}), codes({"b"}), codes({"t", "a", "b"}),
         codes({"t", "b"})},
        {"they removed, I add: not brought back", codes({"a", "b"}), codes({"m", "a", "b"}),
         codes({"b"}), codes({"m", "b"})},
        {"I clear: theirs stay", codes({"a", "b"}), "", codes({"t", "a", "b"}), codes({"t"})},
        {"both add the same code", codes({}), codes({"x"}), codes({"x"}), codes({"x"})},
        {"nothing changed here", codes({"a"}), codes({"a"}), codes({"b", "a"}),
         codes({"b", "a"})},
        {"into an empty store", "", codes({"m"}), "", codes({"m"})},
        {"renamed here", list({entry("a", "old")}), list({entry("a", "new")}),
         list({entry("t"), entry("a", "old")}), list({entry("t"), entry("a", "new")})},
        {"renamed there, kept here", list({entry("a", "old")}), list({entry("a", "old")}),
         list({entry("a", "theirs")}), list({entry("a", "theirs")})},
        {"an entry that does not read is kept by its text", list({"junk"}), list({"junk"}),
         list({"junk", entry("t")}), list({"junk", entry("t")})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StoredListMerge::merged(c.base, c.mine, c.theirs), c.merged) << c.name;
}
