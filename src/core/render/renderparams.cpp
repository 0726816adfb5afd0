/*
 * Turns a pattern's stored settings into the plain block of values a renderer works from: choices
 * and step counts are taken as bytes, other values as normed fractions, and a few are rescaled
 * here so that later code need not do it.
 */
#include "core/render/renderparams.h"

#include "core/model/patterncatalogue.h"
#include "core/model/patternsettings.h"

namespace mirevo {

RenderParams RenderParams::fromSettings(const PatternSettings& settings, bool grayscale) {
    RenderParams par;
    const uint8_t functionByte = settings.byteValue(SettingIndex::Function);
    // The byte is an index into the catalogue; without a catalogue it names no equation, hence
    // kBadEquationID.
    par.equationID = settings.catalogue() ? settings.catalogue()->idAt(functionByte)
                                          : PatternCatalogue::kBadEquationID;
    par.zoomStep = settings.byteValue(SettingIndex::Zoom);
    par.amplitude = settings.normedValue(SettingIndex::Amplitude);
    par.sliceHeight = settings.normedValue(SettingIndex::SliceHeight);
    par.waffleValue = settings.byteValue(SettingIndex::Waffle);
    par.rippleStep = settings.byteValue(SettingIndex::RippleFreq);
    par.lensBulge = settings.normedValue(SettingIndex::LensBulge);
    const double n = settings.normedValue(SettingIndex::Swirl);
    // Maps 0..1 to -1..1: 0.75 gives 0.25 + 0.25 = 0.5, and the middle, 0.5, gives 0.
    par.swirl = (n - 0.5) + (n - 0.5);
    par.colorStyle = ColoringStyle(settings.byteValue(SettingIndex::ColoringStyle));
    par.lightHue = settings.normedValue(SettingIndex::LightColor);
    par.darkHue = settings.normedValue(SettingIndex::DarkColor);
    par.symmetryMode = Symmetry(settings.byteValue(SettingIndex::Symmetry));
    par.transparencyStyle = Transparency(settings.byteValue(SettingIndex::Transparency));
    // The byte counts from zero: 0 gives 1 and 255 gives 256, so the count is at least 1.
    par.tileUpCount = uint64_t(settings.byteValue(SettingIndex::TileUp)) + 1;
    par.cropInsetPercent = settings.normedValue(SettingIndex::CropInset) * 20.0;
    par.borderInset = settings.normedValue(SettingIndex::BorderInset);
    par.borderFeathering = settings.normedValue(SettingIndex::BorderFeathering);
    par.borderShape = BorderShape(settings.byteValue(SettingIndex::BorderShape));
    par.grayscale = grayscale;
    return par;
}

}  // namespace mirevo
