#include "core/render/renderparams.h"

#include "core/model/patternsettings.h"
#include "core/model/patterncatalogue.h"

namespace mirevo {

RenderParams RenderParams::fromSettings(const PatternSettings& settings, bool grayscale) {
    RenderParams par;
    const uint8_t functionByte = settings.byteValue(PatternSettings::kFunction);
    par.equationID = settings.catalogue()
                         ? settings.catalogue()->idAt(functionByte)
                         : PatternCatalogue::kBadEquationID;
    par.zoomStep = settings.byteValue(PatternSettings::kZoom);
    par.amplitude = settings.normedValue(PatternSettings::kAmplitude);
    par.sliceHeight = settings.normedValue(PatternSettings::kSliceHeight);
    par.waffleValue = settings.byteValue(PatternSettings::kWaffle);
    par.rippleStep = settings.byteValue(PatternSettings::kRippleFreq);
    par.lensBulge = settings.normedValue(PatternSettings::kLensBulge);
    const double n = settings.normedValue(PatternSettings::kSwirl);
    par.swirl = (n - 0.5) + (n - 0.5);
    par.colorStyle = ColoringStyle(settings.byteValue(PatternSettings::kColoringStyle));
    par.lightHue = settings.normedValue(PatternSettings::kLightColor);
    par.darkHue = settings.normedValue(PatternSettings::kDarkColor);
    par.symmetryMode = Symmetry(settings.byteValue(PatternSettings::kSymmetry));
    par.transparencyStyle = Transparency(settings.byteValue(PatternSettings::kTransparency));
    par.tileUpCount = uint64_t(settings.byteValue(PatternSettings::kTileUp)) + 1;
    par.cropInsetPercent = settings.normedValue(PatternSettings::kCropInset) * 20.0;
    par.borderInset = settings.normedValue(PatternSettings::kBorderInset);
    par.borderFeathering = settings.normedValue(PatternSettings::kBorderFeathering);
    par.borderShape = BorderShape(settings.byteValue(PatternSettings::kBorderShape));
    par.grayscale = grayscale;
    return par;
}

}  // namespace mirevo
