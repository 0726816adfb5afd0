#include "core/model/patterncatalogue.h"

#include <array>

namespace mirevo {

namespace {
constexpr std::array<const char*, 64> kKeyNames = {
    "lipfinity", "tart",       "waifstn",   "riktascale", "battlbulj", "lipsx",      "weaveme",
    "dizzgill",  "fleurd",     "diagtrx",   "zagzig",     "bauxwow",   "syren",      "dadabada",
    "dadaisnt",  "dadisgrate", "dadodad",   "momamom",    "yarntango", "starbox",    "sinehere",
    "cobrella",  "dysterbia",  "guppypool", "betemoire",  "moireless", "costic",     "klydescope",
    "fourfarms", "diatron",    "mknwaves",  "ripcurl",    "nospork",   "teebone",    "sqrzliza",
    "sqrzfred",  "sqrzbarb",   "sqrzalot",  "sqrzbob",    "sqrznstarz", "sqrzrcl",   "sumoire",
    "duedate",   "twinpokes",  "dotsnice",  "angdang",    "ihorus",    "frdnand",    "blistk",
    "prloind",   "prlesque",   "prlneyes",  "prlywhite",  "prlout",    "prloink",    "cribgrid",
    "ladya",     "horisho",    "diatrax",   "diadotz",    "hyprbowl",  "runion",     "wootnany",
    "nualiens",
};
}  // namespace

PatternCatalogue::PatternCatalogue() { fillArrayFromConsts(); }

void PatternCatalogue::fillArrayFromConsts() {
    for (size_t i = 0; i < kKeyNames.size(); ++i) {
        addEquation(CatalogueEntry(kKeyNames[i], static_cast<int32_t>(i), true, this,
                              [] { return 0.5; }));
    }
    mEquationsArrayCount_ = mEquationsArray_.size();
}

void PatternCatalogue::addEquation(CatalogueEntry equation) { mEquationsArray_.push_back(std::move(equation)); }

std::vector<std::string> PatternCatalogue::equationNamesArray() const {
    std::vector<std::string> names;
    names.reserve(mEquationsArray_.size());
    for (const CatalogueEntry& e : mEquationsArray_)
        names.push_back(e.mKeyName() + "." + std::to_string(e.mEquationID() + 1));
    return names;
}

int32_t PatternCatalogue::equationIDAtEquationIndex(uint64_t position) const {
    if (position >= mEquationsArrayCount_) return kBadEquationID;
    return mEquationsArray_[position].mEquationID();
}

const CatalogueEntry* PatternCatalogue::equationWithEquationID(int32_t equationID) const {
    for (const CatalogueEntry& e : mEquationsArray_)
        if (e.mEquationID() == equationID) return &e;
    return nullptr;
}

}  // namespace mirevo
