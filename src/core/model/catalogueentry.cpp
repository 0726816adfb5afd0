/*
 * Builds a pattern entry from its name, ID, tiling flag, parent catalogue and formula callback,
 * moving the name and callback instead of copying them.
 */
#include "core/model/catalogueentry.h"

namespace mirevo {

CatalogueEntry::CatalogueEntry() = default;

CatalogueEntry::CatalogueEntry(std::string keyName, int32_t equationID, bool canTile,
                     const PatternCatalogue* parent, std::function<double()> foxyEq)
    : parentEquations_(parent), mCanTile_(canTile), mEquationID_(equationID),
      mKeyName_(std::move(keyName)), mFoxyEquation_(std::move(foxyEq)) {}

}  // namespace mirevo
