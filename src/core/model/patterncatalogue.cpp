/*
 * Answers lookups on the fixed pattern table by position or ID and lists its display names, after
 * checking at compile time that the two numbers agree.
 */
#include "core/model/patterncatalogue.h"

namespace mirevo {

namespace {
// Moving or inserting an entry without renumbering the IDs stops the build here.
constexpr bool idsArePositions() {
    for (size_t i = 0; i < kPatternFunctionTable.size(); ++i)
        if (kPatternFunctionTable[i].id() != static_cast<int32_t>(i)) return false;
    return true;
}
static_assert(idsArePositions(), "the Function byte is both position and ID");
}  // namespace

// Numbers start at 1, so ID 0 is shown as "lipfinity.1".
std::vector<std::string> PatternCatalogue::displayNames() const {
    std::vector<std::string> names;
    names.reserve(kPatternFunctionTable.size());
    for (const CatalogueEntry& e : kPatternFunctionTable)
        names.push_back(e.name() + "." + std::to_string(e.id() + 1));
    return names;
}

int32_t PatternCatalogue::idAt(uint64_t position) const {
    // Position 64 and beyond give the bad ID, 65, which no entry has.
    if (position >= kPatternFunctionTable.size()) return kBadEquationID;
    return kPatternFunctionTable[position].id();
}

// Null for an unknown ID; a found pointer aims into the constant table and needs no release.
const CatalogueEntry* PatternCatalogue::entryWithID(int32_t id) const {
    for (const CatalogueEntry& e : kPatternFunctionTable)
        if (e.id() == id) return &e;
    return nullptr;
}

}  // namespace mirevo
