#pragma once
#include <cstdint>

namespace mirevo {

// Values derived once per render from the parameters and the bitmap size, so the per-pixel code
// looks nothing up.
struct RenderConstants {
    double bitmapWidthFactor = 0.0;
    double bitmapHeightFactor = 0.0;
    double bitmapCropInsetPercentage = 0.0;
    double bitmapInsetWidth = 0.0;
    double bitmapInsetHeight = 0.0;
    double twistAngle = 0.0;
    double waffleScale = 0.0;
    double waffleThickness = 0.0;
    double waffleRotAngle = 0.0;
    bool grayscale = false;
    uint8_t lightRgba[4] = {0, 0, 0, 255};  // light colour
    uint8_t darkRgba[4] = {0, 0, 0, 255};   // dark colour
    bool horizontalAxis = false;
    bool verticalAxis = false;
    bool diagonalAxis1 = false;
    bool diagonalAxis2 = false;
};

}  // namespace mirevo
