#include "core/model/patternsettings.h"

#include <cmath>
#include <cstdio>

#include "core/model/patterncatalogue.h"
#include "core/model/random.h"

namespace mirevo {

namespace {
int64_t gAnimationStep = 0;

const std::vector<std::string> kColoringStyleNames = {
    "Gradient", "Darken", "Stripes", "Band-It", "Thin Lines", "Thick Lines", "2-color", "4-color"};
const std::vector<std::string> kTransparencyNames = {"Opaque", "Light-Ramp", "Light-Cutoff",
                                                     "Dark-Ramp", "Dark-Cutoff"};
const std::vector<std::string> kSymmetryNames = {
    "No Symmetry",           "1-axis (Horizontal -)",    "1-axis (Vertical |)",
    "1-axis (Diagonal Fwd)", "1-axis (Diagonal Back)",   "2-axis (Perpindicular +)",
    "2-axis (2xDiagonal X)", "4-axis (Diag&Perpindicular X+)"};
const std::vector<std::string> kTileUpNames = {"1-up", "2-up", "3-up", "4-up"};
const std::vector<std::string> kBorderShapeNames = {"Rect", "Round-Rect", "Circle"};

Setting named(int32_t index, const char* id, const char* asset, const char* display,
                   const std::vector<std::string>& names) {
    return Setting(index, id, asset, display, Setting::SettingStyleDiscreteNamed,
                        names.size(), names);
}
Setting steps(int32_t index, const char* id, const char* asset, const char* display,
                   uint64_t n) {
    return Setting(index, id, asset, display, Setting::SettingStyleDiscreteSteps, n,
                        std::nullopt);
}
}  // namespace

PatternSettings::PatternSettings(std::shared_ptr<const PatternCatalogue> equations) {
    fillArrayFromConstsWithEquations(equations);
    equations_ = std::move(equations);
}

void PatternSettings::fillArrayFromConstsWithEquations(
    const std::shared_ptr<const PatternCatalogue>& equations) {
    using I = Setting;
    auto& a = mArrayOfSettings_;
    a.reserve(kNumSettings);
    std::vector<std::string> equationNames =
        equations ? equations->equationNamesArray() : std::vector<std::string>{};
    I function(0, "SettingIndex_FoXY", "function", "Function", I::SettingStyleDiscreteNamed,
               equations ? equations->mEquationsArrayCount() : 0, std::move(equationNames));
    function.injectEquationsRef(equations);
    a.push_back(std::move(function));
    a.push_back(steps(1, "SettingIndex_Zoom", "zoom", "Zoom", 16));
    a.push_back(I::initFloatRange(2, "SettingIndex_Amplitude", "amplitude", "Amplitude", 0.0, 1.0));
    a.push_back(I::initFloatRange(3, "SettingIndex_Altitude", "sliceheight", "Slice Height", 0.0, 1.0));
    a.push_back(named(4, "SettingIndex_Waffle", "waffle", "Waffle", waffleValueNamesArray()));
    a.push_back(steps(5, "SettingIndex_RippleFreq", "ripplefreq", "Ripple Freq", 16));
    a.push_back(I::initFloatRange(6, "SettingIndex_LensBulge", "lensbulge", "Lens Bulge", 0.0, 10.0));
    a.push_back(I::initFloatCenterRange(7, "SettingIndex_Swirl", "swirl", "Swirl", -360.0, 360.0));
    a.push_back(named(8, "SettingIndex_Colorstyle", "coloringstyle", "Coloring Style",
                      kColoringStyleNames));
    a.push_back(I::initColorRange(9, "SettingIndex_Color1", "lightcolor", "Light Color"));
    a.push_back(I::initColorRange(10, "SettingIndex_Color2", "darkcolor", "Dark Color"));
    a.push_back(named(11, "SettingIndex_TransparentStyle", "transparency", "Transparency",
                      kTransparencyNames));
    a.push_back(named(12, "SettingIndex_Symmetry", "symmetry", "Symmetry", kSymmetryNames));
    a.push_back(named(13, "SettingIndex_TileUp", "tile", "Tile-Up", kTileUpNames));
    a.push_back(I::initFloatRange(14, "SettingIndex_CropInset", "cropinset", "Crop Inset", 0.0, 20.0));
    a.push_back(I::initFloatRange(15, "SettingIndex_Borderinset", "borderinset", "Border Inset", 0.0, 99.0));
    a.push_back(I::initFloatRange(16, "SettingIndex_Borderfeathering", "bordersoftness",
                                  "Border Feathering", 0.0, 100.0));
    a.push_back(named(17, "SettingIndex_Borderstyle", "borderstyle", "Border Shape",
                      kBorderShapeNames));
}

Setting* PatternSettings::settingItemAtIndex(int32_t i) {
    return static_cast<uint32_t>(i) < mArrayOfSettings_.size() ? &mArrayOfSettings_[i] : nullptr;
}
const Setting* PatternSettings::settingItemAtIndex(int32_t i) const {
    return static_cast<uint32_t>(i) < mArrayOfSettings_.size() ? &mArrayOfSettings_[i] : nullptr;
}

double PatternSettings::normedValueForSettingItemAtIndex(int32_t i) const {
    const Setting* item = settingItemAtIndex(i);
    return item ? item->mCurrentNormedValue() : 0.0;
}

void PatternSettings::setNormedValue(double value, int32_t forSettingIndex) {
    if (Setting* item = settingItemAtIndex(forSettingIndex)) item->setMCurrentNormedValue(value);
}

uint8_t PatternSettings::byteAtIndex(int32_t i) const {
    const Setting* item = settingItemAtIndex(i);
    return item ? item->mCurrentBytePersistValue() : 0;
}

void PatternSettings::resetAllSettingsValues() {
    for (Setting& item : mArrayOfSettings_) item.resetToDefaultValue();
}

bool PatternSettings::isValue(double v, double lo, double hi) { return v >= lo && v <= hi; }

// ---- waffle decoding ------------------------------------------------------------------------

bool PatternSettings::waffleIsRotatedFromWaffleValue(uint8_t w) { return (w & 1u) != 0; }

uint8_t PatternSettings::waffleModIndexFromWaffleValue(uint8_t w) {
    return w == 0 ? 0 : static_cast<uint8_t>((w - 1) & 3);
}

double PatternSettings::waffleRotAngleFromWaffleValue(uint8_t w) {
    return waffleIsRotatedFromWaffleValue(w) ? 0.7853981633974483 : 0.0;
}

uint8_t PatternSettings::waffleScaleIndexFromWaffleValue(uint8_t w) {
    if (w == 0) return 0;
    if (w < 5) return 1;
    return static_cast<uint8_t>((((w + 3) >> 1) - 2) & ~1);
}

double PatternSettings::waffleScaleFromWaffleValue(uint8_t w) {
    double s = waffleScaleIndexFromWaffleValue(w);
    if (waffleIsRotatedFromWaffleValue(w)) s = s / 1.4142135623730951;
    return s;
}

double PatternSettings::waffleThicknessFromWaffleValue(uint8_t w) {
    return waffleModIndexFromWaffleValue(w) < 2 ? 0.0 : 0.5;
}

std::string PatternSettings::waffleDescStringFromWaffleValue(uint8_t w) {
    if (w == 0) return "off";
    const uint8_t m = waffleModIndexFromWaffleValue(w);
    return std::to_string(waffleScaleIndexFromWaffleValue(w)) + "x-" + (m & 1 ? "0d" : "45d") +
           "-" + (m < 2 ? "Thk" : "Thn");
}

std::vector<std::string> PatternSettings::waffleValueNamesArray() {
    std::vector<std::string> names;
    for (int w = 0; w <= 40; ++w) names.push_back(waffleDescStringFromWaffleValue(uint8_t(w)));
    return names;
}

// ---- colours --------------------------------------------------------------------------------

Rgba PatternSettings::colorFromH(double h, double s, double v, double a) {
    return hsvToRgb(h, s, v, a);
}

Rgba PatternSettings::color1RGB(bool grayScale) const {
    if (grayScale) return {1.0, 1.0, 1.0, 1.0};
    return colorFromH(normedValueForSettingItemAtIndex(kLightColor), 0.95, 1.0, 1.0);
}

Rgba PatternSettings::color2RGB(bool grayScale) const {
    if (grayScale) return {0.0, 0.0, 0.0, 1.0};
    return colorFromH(normedValueForSettingItemAtIndex(kDarkColor), 1.0, 0.35, 1.0);
}

// ---- randomizer -----------------------------------------------------------------------------

void PatternSettings::randomizeSettings() {
    auto draw = [] { return Random::NextRandValueNormed(); };
    const double g = draw();
    const bool lensGate = isValue(g, 0.3, 0.6) || isValue(g, 0.9, 1.0);
    const bool rippleGate = isValue(g, 0.6, 1.0);
    double zoomSq = 0.0, ripple = 0.0, lightHue = 0.0;

    for (Setting& item : mArrayOfSettings_) {
        const int32_t index = item.mSettingIndex();
        double r = draw();
        if (index == kZoom) {
            r = r * r;
            zoomSq = r;
        }
        switch (index) {
            case kTransparency: case kTileUp: case kCropInset:
            case kBorderInset: case kBorderFeathering: case kBorderShape:
                continue;
            default: break;
        }
        double v = r;
        if (index == kSwirl) {
            const double d = draw();
            v = d < 0.85 ? 0.5 : 0.5 + 0.2 * (0.5 - r);
        }
        if (index == kAmplitude || index == kSymmetry) {
            if (draw() < 0.8) v = 0.0;
        }
        if (index == kSliceHeight || index == kWaffle) {
            const double d = draw();
            if (d < 0.5 || zoomSq > 0.3) v = v / 3.0;
        }
        if (index == kRippleFreq) {
            const double x = rippleGate ? v : 0.0;
            v = (x > 0.5 && zoomSq > 0.5) ? x * 0.5 : x;
            ripple = v;
        }
        if (index == kLensBulge) {
            const double x = lensGate ? v : 0.0;
            v = (x > 0.3 && (zoomSq > 0.3 || ripple > 0.3)) ? x * 0.25 : x;
        }
        if (index == kColoringStyle) {
            const double d = draw();
            v = d < 0.5 ? 0.0 : d < 0.75 ? 0.375 : 0.125;
        }
        if (index == kLightColor) lightHue = v;
        if (index == kDarkColor) {
            const double d = draw();
            if (d > 0.8) {
                v = lightHue;
            } else {
                const double e = draw();
                const double t = std::trunc(e * 12.0) / 12.0 + lightHue;
                v = t > 1.0 ? t - 1.0 : t;
            }
        }
        item.setMCurrentNormedValue(v);
    }
}

// ---- animation ------------------------------------------------------------------------------

void PatternSettings::startAnimationWithProgressCallback(const std::function<void()>&) {
    gAnimationStep = 0;
}

void PatternSettings::advanceAnimation() {
    animateSettingsAtStep(gAnimationStep, kAnimationLoopSteps);
    gAnimationStep = gAnimationStep < kAnimationLoopSteps - 1 ? gAnimationStep + 1 : 0;
}

int64_t PatternSettings::animationStepCounter() { return gAnimationStep; }

double PatternSettings::calcValueAtNormedStep(double t, int64_t m) {
    const double x = static_cast<double>(m) * t;
    const double f = x - std::floor(x);
    const double y = 2.0 * f;
    return y > 1.0 ? 2.0 - y : y;
}

void PatternSettings::animateSettingsAtStep(int64_t step, int64_t ofNumSteps) {
    int64_t n = ofNumSteps > 999 ? 999 : ofNumSteps;
    if (n < 5) n = 4;
    const int64_t s = step < 0 ? 0 : step < n ? step : n - 1;
    const double t = static_cast<double>(s) / static_cast<double>(n);
    auto W = [t](int64_t m) { return calcValueAtNormedStep(t, m); };
    setNormedValue(W(3) * 0.25, kAmplitude);
    setNormedValue(W(5) * 0.25, kSliceHeight);
    setNormedValue(W(1) / 6.0, kWaffle);
    setNormedValue(W(1) * 0.25, kRippleFreq);
    setNormedValue(W(3) * 0.5, kLensBulge);
    setNormedValue(W(4) * 0.5, kLightColor);
    const double dark = W(3);
    setNormedValue(dark > 0.5 ? dark : 0.5, kDarkColor);
}

}  // namespace mirevo
