#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace mirevo {

class PatternCatalogue;

// One entry of the pattern catalogue: a key name and the ID that selects its formula in the
// renderer. The catalogue holds no formulas.
class CatalogueEntry {
public:
    CatalogueEntry();
    CatalogueEntry(std::string keyName, int32_t equationID, bool canTile, const PatternCatalogue* parent,
              std::function<double()> foxyEq);

    const std::string& mKeyName() const { return mKeyName_; }
    void setMKeyName(std::string name) { mKeyName_ = std::move(name); }
    int32_t mEquationID() const { return mEquationID_; }
    bool mCanTile() const { return mCanTile_; }
    void setMCanTile(bool canTile) { mCanTile_ = canTile; }
    const std::function<double()>& mFoxyEquation() const { return mFoxyEquation_; }
    void setMFoxyEquation(std::function<double()> eq) { mFoxyEquation_ = std::move(eq); }
    const PatternCatalogue* parentEquations() const { return parentEquations_; }

private:
    const PatternCatalogue* parentEquations_ = nullptr;
    bool mCanTile_ = false;
    int32_t mEquationID_ = 0;
    std::string mKeyName_ = "?";
    std::function<double()> mFoxyEquation_;
};

}  // namespace mirevo
