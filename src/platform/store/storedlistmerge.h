#pragma once
#include <string>
#include <string_view>

namespace mirevo {

// Three-way merge of a stored bookmark list, for two copies of Mirevo writing one store. Entries
// are told apart by their magic code (the whole entry when it has none). What this copy removed
// since it read `base` is removed from `theirs`, what it added is put in at its place among its
// neighbours, and an entry it changed takes its text; everything else in `theirs` stays, in
// their order. So a bookmark added or removed in either copy is neither lost nor brought back.
class StoredListMerge {
public:
    static std::string merged(std::string_view base, std::string_view mine, std::string_view theirs);
};

}  // namespace mirevo
