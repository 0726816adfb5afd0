#pragma once
#include <cstdint>

#include "core/model/settingvalues.h"

namespace mirevo {

class PatternSettings;

// The eighteen settings as the per-pixel code reads them. The member initializers are the
// values a renderer uses before any settings are loaded.
struct RenderParams {
    int32_t equationID = 0;
    uint64_t zoomStep = 1;
    double amplitude = 0.0;
    double sliceHeight = 0.0;
    uint64_t waffleValue = 0;
    uint64_t rippleStep = 1;
    double lensBulge = 0.0;
    double swirl = 0.0;  // -1..1, 0 at rest
    ColoringStyle colorStyle = ColoringStyle::Gradient;
    double lightHue = 0.0;
    double darkHue = 0.9;
    Transparency transparencyStyle = Transparency::Opaque;
    Symmetry symmetryMode = Symmetry::None;
    uint64_t tileUpCount = 1;
    double cropInsetPercent = 0.0;  // 0..20
    double borderInset = 0.0;       // 0: no border
    double borderFeathering = 0.0;
    BorderShape borderShape = BorderShape::Rect;
    bool grayscale = false;  // the caller's choice: the preference, or a one-off

    // Bytes beyond a setting's steps are copied unchanged; each reader decides what they mean.
    static RenderParams fromSettings(const PatternSettings& settings, bool grayscale);
};

}  // namespace mirevo
