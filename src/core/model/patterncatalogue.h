#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/model/catalogueentry.h"

namespace mirevo {

// The catalogue of the 64 pattern functions. Position in the list = equation ID = the value of
// the Function setting's byte.
class PatternCatalogue {
public:
    // Equation ID used for a position beyond the catalogue; renders as pattern value 0.
    static constexpr int32_t kBadEquationID = 65;

    PatternCatalogue();
    PatternCatalogue(const PatternCatalogue&) = delete;
    PatternCatalogue& operator=(const PatternCatalogue&) = delete;

    void fillArrayFromConsts();
    void addEquation(CatalogueEntry equation);

    const std::vector<CatalogueEntry>& equationsArray() const { return mEquationsArray_; }
    uint64_t equationsArrayCount() const { return mEquationsArrayCount_; }
    uint64_t mEquationsArrayCount() const { return mEquationsArrayCount_; }
    std::vector<std::string> equationNamesArray() const;
    int32_t equationIDAtEquationIndex(uint64_t position) const;
    const CatalogueEntry* equationWithEquationID(int32_t equationID) const;

    uint32_t perlinSeed() const { return 0; }

private:
    std::vector<CatalogueEntry> mEquationsArray_;
    uint64_t mEquationsArrayCount_ = 0;
};

}  // namespace mirevo
