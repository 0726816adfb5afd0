/*
 * Turns the shared formula list into a table of one-pixel functions by instantiating each template
 * with PatternInputs. A formula's place in the list is its equation ID, so reordering the list
 * changes what an ID draws.
 */
#include "core/render/patternfunctions.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <type_traits>

#include "core/render/exactfloor.h"
#include "core/render/fasttrig.h"
#include "core/render/mathconstants.h"
#include "core/render/perlinnoise.h"

namespace mirevo {

namespace formulas {
#include "core/render/lanehelpers.inc"
#include "core/render/patternformulas.inc"
}  // namespace formulas

namespace {

double unknownEquation(const PatternInputs&) { return 0.0; }

#define MIREVO_SCALAR_FORMULA(name) &formulas::name<PatternInputs>
// A list shorter than kCount would still compile, leaving null pointers at the end.
constexpr std::array<PatternFunction, PatternFunctions::kCount> kTable = {
    MIREVO_PATTERN_FORMULAS(MIREVO_SCALAR_FORMULA)};
#undef MIREVO_SCALAR_FORMULA
}  // namespace

PatternFunction PatternFunctions::forID(int32_t equationID) {
    return isKnownID(equationID) ? kTable[static_cast<uint32_t>(equationID)] : unknownEquation;
}

double PatternFunctions::volumeValue(double XN, double YN, double scale, int32_t equationID,
                                     uint64_t rippleStep, const PerlinNoise& perlin) {
    // Unsigned wrap tests both limits at once: 63 gives 14 and passes, 64 gives 15 and fails, 48
    // wraps to 4294967295 and fails.
    if (static_cast<uint32_t>(equationID) - 49u >= 15u) {
        std::fputs("awry!\n", stderr);
        return 0.0;
    }
    PatternInputs in;
    in.X = XN;
    in.Y = YN;
    in.Z = scale;
    in.rippleStep = static_cast<double>(rippleStep);
    in.perlin = &perlin;
    return kTable[static_cast<uint32_t>(equationID)](in);
}

}  // namespace mirevo
