/*
 * Computes sine and cosine tables over one turn, both ends included.
 */
#include "omfasttrig.h"

#include <cmath>

OmFastTrigTables omBuildFastTrigTables() {
    OmFastTrigTables t{};
    for (int i = 0; i < OmFastTrigTables::kEntries; ++i) {
        // The factor is exactly 1/512, so entry 512 lands on a full turn.
        const double a = (i * 6.283185307179586) * 0.001953125;
        t.sinTable[i] = std::sin(a);
        t.cosTable[i] = std::cos(a);
    }
    return t;
}
