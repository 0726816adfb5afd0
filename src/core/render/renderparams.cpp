#include "renderparams.h"

#include "model/msettings.h"
#include "render/mequations.h"

RenderParams RenderParams::fromSettings(const MSettings& settings) {
    RenderParams par;
    const uint8_t functionByte = settings.byteAtIndex(MSettings::kFunction);
    par.equationID = settings.equations()
                         ? settings.equations()->equationIDAtEquationIndex(functionByte)
                         : MEquations::kBadEquationID;
    par.zoomStep = settings.byteAtIndex(MSettings::kZoom);
    par.amplitude = settings.normedValueForSettingItemAtIndex(MSettings::kAmplitude);
    par.sliceHeight = settings.normedValueForSettingItemAtIndex(MSettings::kSliceHeight);
    par.waffleValue = settings.byteAtIndex(MSettings::kWaffle);
    par.rippleStep = settings.byteAtIndex(MSettings::kRippleFreq);
    par.lensBulge = settings.normedValueForSettingItemAtIndex(MSettings::kLensBulge);
    const double n = settings.normedValueForSettingItemAtIndex(MSettings::kSwirl);
    par.swirl = (n - 0.5) + (n - 0.5);
    par.colorStyle = settings.byteAtIndex(MSettings::kColoringStyle);
    par.lightHue = settings.normedValueForSettingItemAtIndex(MSettings::kLightColor);
    par.darkHue = settings.normedValueForSettingItemAtIndex(MSettings::kDarkColor);
    par.symmetryMode = settings.byteAtIndex(MSettings::kSymmetry);
    par.transparencyStyle = settings.byteAtIndex(MSettings::kTransparency);
    par.tileUpCount = uint64_t(settings.byteAtIndex(MSettings::kTileUp)) + 1;
    par.cropInsetPercent = settings.normedValueForSettingItemAtIndex(MSettings::kCropInset) * 20.0;
    par.borderInset = settings.normedValueForSettingItemAtIndex(MSettings::kBorderInset);
    par.borderFeathering = settings.normedValueForSettingItemAtIndex(MSettings::kBorderFeathering);
    par.borderShape = settings.byteAtIndex(MSettings::kBorderShape);
    return par;
}
