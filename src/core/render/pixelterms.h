#pragma once
#include <cstdint>

#include "core/render/renderconstants.h"
#include "core/render/renderparams.h"

namespace mirevo {

class PerlinNoise;

// The folds the symmetry bytes make; bytes that fold alike share one, None stands for the bytes
// beyond too.
enum class Fold : uint8_t { None, Axes, DiagonalForward, DiagonalBack, DoubleDiagonal };
inline constexpr uint8_t kFoldKinds = 5;

// What the coordinate and shaping steps read, fixed at a render's start.
struct PixelTerms {
    RenderParams params;
    RenderConstants constants;
    double width = 0.0, height = 0.0;
    // The last column's and row's coordinate: 0 for a bitmap one pixel wide or high.
    double lastColumn = 0.0, lastRow = 0.0;
    double tileCount = 1.0;
    double waffleCos = 1.0, waffleSin = 0.0;  // of the waffle's rotation
    double amplitudeSquared = 0.0;
    const PerlinNoise* perlin = nullptr;
    // No swirl and no bulge: the position passes through the swirl step unchanged.
    bool plainPosition = false;
    Fold fold = Fold::None;
};

}  // namespace mirevo
