#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "mequation.h"

// The catalogue of the 64 pattern functions. Position in the list = equation ID = the value of
// the Function setting's byte.
class MEquations {
public:
    // Equation ID used for a position beyond the catalogue; renders as pattern value 0.
    static constexpr int32_t kBadEquationID = 65;

    MEquations();
    MEquations(const MEquations&) = delete;
    MEquations& operator=(const MEquations&) = delete;

    void fillArrayFromConsts();
    void addEquation(MEquation equation);

    const std::vector<MEquation>& equationsArray() const { return mEquationsArray_; }
    uint64_t equationsArrayCount() const { return mEquationsArrayCount_; }
    uint64_t mEquationsArrayCount() const { return mEquationsArrayCount_; }
    std::vector<std::string> equationNamesArray() const;
    int32_t equationIDAtEquationIndex(uint64_t position) const;
    const MEquation* equationWithEquationID(int32_t equationID) const;

    uint32_t perlinSeed() const { return 0; }

private:
    std::vector<MEquation> mEquationsArray_;
    uint64_t mEquationsArrayCount_ = 0;
};
