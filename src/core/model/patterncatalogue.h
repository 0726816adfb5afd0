#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/model/catalogueentry.h"

namespace mirevo {

// The 64 pattern functions in catalogue order. Position = equation ID = the value of the
// Function setting's byte; the renderer keys its formulas by the same ID.
inline constexpr std::array<CatalogueEntry, 64> kPatternFunctionTable = {{
    {"lipfinity", 0, true},   {"tart", 1, true},       {"waifstn", 2, true},
    {"riktascale", 3, true},  {"battlbulj", 4, true},  {"lipsx", 5, true},
    {"weaveme", 6, true},     {"dizzgill", 7, true},   {"fleurd", 8, true},
    {"diagtrx", 9, true},     {"zagzig", 10, true},    {"bauxwow", 11, true},
    {"syren", 12, true},      {"dadabada", 13, true},  {"dadaisnt", 14, true},
    {"dadisgrate", 15, true}, {"dadodad", 16, true},   {"momamom", 17, true},
    {"yarntango", 18, true},  {"starbox", 19, true},   {"sinehere", 20, true},
    {"cobrella", 21, true},   {"dysterbia", 22, true}, {"guppypool", 23, true},
    {"betemoire", 24, true},  {"moireless", 25, true}, {"costic", 26, true},
    {"klydescope", 27, true}, {"fourfarms", 28, true}, {"diatron", 29, true},
    {"mknwaves", 30, true},   {"ripcurl", 31, true},   {"nospork", 32, true},
    {"teebone", 33, true},    {"sqrzliza", 34, true},  {"sqrzfred", 35, true},
    {"sqrzbarb", 36, true},   {"sqrzalot", 37, true},  {"sqrzbob", 38, true},
    {"sqrznstarz", 39, true}, {"sqrzrcl", 40, true},   {"sumoire", 41, true},
    {"duedate", 42, true},    {"twinpokes", 43, true}, {"dotsnice", 44, true},
    {"angdang", 45, true},    {"ihorus", 46, true},    {"frdnand", 47, true},
    {"blistk", 48, true},     {"prloind", 49, true},   {"prlesque", 50, true},
    {"prlneyes", 51, true},   {"prlywhite", 52, true}, {"prlout", 53, true},
    {"prloink", 54, true},    {"cribgrid", 55, true},  {"ladya", 56, true},
    {"horisho", 57, true},    {"diatrax", 58, true},   {"diadotz", 59, true},
    {"hyprbowl", 60, true},   {"runion", 61, true},    {"wootnany", 62, true},
    {"nualiens", 63, true},
}};

// A view over the pattern function table for the settings and the windows.
class PatternCatalogue {
public:
    // Equation ID used for a position beyond the catalogue; renders as pattern value 0.
    static constexpr int32_t kBadEquationID = 65;

    PatternCatalogue() = default;
    PatternCatalogue(const PatternCatalogue&) = delete;
    PatternCatalogue& operator=(const PatternCatalogue&) = delete;

    const std::array<CatalogueEntry, 64>& entries() const { return kPatternFunctionTable; }
    uint64_t size() const { return kPatternFunctionTable.size(); }
    // "name.N" with N counted from 1, as the Function setting shows them.
    std::vector<std::string> displayNames() const;
    int32_t idAt(uint64_t position) const;
    const CatalogueEntry* entryWithID(int32_t id) const;
};

}  // namespace mirevo
