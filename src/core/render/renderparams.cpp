#include "core/render/renderparams.h"

#include "core/model/patternsettings.h"
#include "core/model/patterncatalogue.h"

namespace mirevo {

RenderParams RenderParams::fromSettings(const PatternSettings& settings, bool grayscale) {
    RenderParams par;
    const uint8_t functionByte = settings.byteAtIndex(PatternSettings::kFunction);
    par.equationID = settings.equations()
                         ? settings.equations()->equationIDAtEquationIndex(functionByte)
                         : PatternCatalogue::kBadEquationID;
    par.zoomStep = settings.byteAtIndex(PatternSettings::kZoom);
    par.amplitude = settings.normedValueForSettingItemAtIndex(PatternSettings::kAmplitude);
    par.sliceHeight = settings.normedValueForSettingItemAtIndex(PatternSettings::kSliceHeight);
    par.waffleValue = settings.byteAtIndex(PatternSettings::kWaffle);
    par.rippleStep = settings.byteAtIndex(PatternSettings::kRippleFreq);
    par.lensBulge = settings.normedValueForSettingItemAtIndex(PatternSettings::kLensBulge);
    const double n = settings.normedValueForSettingItemAtIndex(PatternSettings::kSwirl);
    par.swirl = (n - 0.5) + (n - 0.5);
    par.colorStyle = settings.byteAtIndex(PatternSettings::kColoringStyle);
    par.lightHue = settings.normedValueForSettingItemAtIndex(PatternSettings::kLightColor);
    par.darkHue = settings.normedValueForSettingItemAtIndex(PatternSettings::kDarkColor);
    par.symmetryMode = settings.byteAtIndex(PatternSettings::kSymmetry);
    par.transparencyStyle = settings.byteAtIndex(PatternSettings::kTransparency);
    par.tileUpCount = uint64_t(settings.byteAtIndex(PatternSettings::kTileUp)) + 1;
    par.cropInsetPercent = settings.normedValueForSettingItemAtIndex(PatternSettings::kCropInset) * 20.0;
    par.borderInset = settings.normedValueForSettingItemAtIndex(PatternSettings::kBorderInset);
    par.borderFeathering = settings.normedValueForSettingItemAtIndex(PatternSettings::kBorderFeathering);
    par.borderShape = settings.byteAtIndex(PatternSettings::kBorderShape);
    par.grayscale = grayscale;
    return par;
}

}  // namespace mirevo
