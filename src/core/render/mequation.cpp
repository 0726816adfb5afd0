/*
 * Constructs a catalogue entry, moving the name and function into it and keeping the parent as a
 * plain pointer.
 */
#include "mequation.h"

MEquation::MEquation() = default;

MEquation::MEquation(std::string keyName, int32_t equationID, bool canTile,
                     const MEquations* parent, std::function<double()> foxyEq)
    : parentEquations_(parent), mCanTile_(canTile), mEquationID_(equationID),
      mKeyName_(std::move(keyName)), mFoxyEquation_(std::move(foxyEq)) {}
