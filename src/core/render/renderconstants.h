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
    double currentTwistAngle = 0.0;
    double waffleScale = 0.0;
    double waffleThickness = 0.0;
    double waffleRotAngle = 0.0;
    bool bDoingGrayscale = false;
    uint8_t color1RGBA[4] = {0, 0, 0, 255};  // light colour
    uint8_t color2RGBA[4] = {0, 0, 0, 255};  // dark colour
    bool symAxis_Horiz = false;
    bool symAxis_Vert = false;
    bool symAxis_Diag1 = false;
    bool symAxis_Diag2 = false;
};

}  // namespace mirevo
