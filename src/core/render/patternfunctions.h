#pragma once
#include <cstdint>

#include "core/render/patterninputs.h"

namespace mirevo {

class PerlinNoise;

using PatternFunction = double (*)(const PatternInputs&);

// The 64 pattern functions keyed by equation ID: 0..48 trigonometric, 49..63 volume functions
// (49..54 on noise). Chosen once per render through a table; nothing is looked up per pixel.
class PatternFunctions {
public:
    static constexpr int32_t kCount = 64;

    // The function for an ID; an ID outside 0..63 gets one that always gives 0.0.
    static PatternFunction forID(int32_t equationID);
    static bool isKnownID(int32_t equationID) {
        return static_cast<uint32_t>(equationID) < static_cast<uint32_t>(kCount);
    }

    static double patternValue(int32_t equationID, const PatternInputs& in) {
        return forID(equationID)(in);
    }

    // The volume-function family as one call, for IDs 49..63; any other ID writes "awry!" to
    // standard error and gives 0.0. The render itself logs once per render instead.
    static double volumeValue(double XN, double YN, double scale, int32_t equationID,
                              uint64_t rippleStep, const PerlinNoise& perlin);
};

}  // namespace mirevo
