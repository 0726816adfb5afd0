#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/model/setting.h"
#include "core/model/rgba.h"

namespace mirevo {

class PatternCatalogue;

// The eighteen settings of one pattern, in index order, and the operations on them as a whole.
class PatternSettings {
public:
    enum Index : int32_t {
        kFunction = 0, kZoom, kAmplitude, kSliceHeight, kWaffle, kRippleFreq, kLensBulge, kSwirl,
        kColoringStyle, kLightColor, kDarkColor, kTransparency, kSymmetry, kTileUp, kCropInset,
        kBorderInset, kBorderFeathering, kBorderShape,
    };
    static constexpr int32_t kNumSettings = 18;
    static constexpr int64_t kAnimationLoopSteps = 80;

    explicit PatternSettings(std::shared_ptr<const PatternCatalogue> equations);  // initWithEquations

    void fillArrayFromConstsWithEquations(const std::shared_ptr<const PatternCatalogue>& equations);

    const std::shared_ptr<const PatternCatalogue>& equations() const { return equations_; }
    const std::vector<Setting>& arrayOfSettings() const { return mArrayOfSettings_; }
    Setting* settingItemAtIndex(int32_t i);
    const Setting* settingItemAtIndex(int32_t i) const;
    double normedValueForSettingItemAtIndex(int32_t i) const;
    void setNormedValue(double value, int32_t forSettingIndex);
    uint8_t byteAtIndex(int32_t i) const;  // 0 for an index out of range
    void resetAllSettingsValues();
    bool backgroundImageMaintainAspect() const { return backgroundImageMaintainAspect_; }

    static bool isValue(double v, double betweenLo, double andHi);

    // Waffle decoding of setting 4's byte.
    static bool waffleIsRotatedFromWaffleValue(uint8_t w);
    static uint8_t waffleModIndexFromWaffleValue(uint8_t w);
    static double waffleRotAngleFromWaffleValue(uint8_t w);
    static uint8_t waffleScaleIndexFromWaffleValue(uint8_t w);
    static double waffleScaleFromWaffleValue(uint8_t w);
    static double waffleThicknessFromWaffleValue(uint8_t w);
    static std::string waffleDescStringFromWaffleValue(uint8_t w);
    static std::vector<std::string> waffleValueNamesArray();

    // Colours of the two colour settings; grey scale shows them as white and black.
    static Rgba colorFromH(double h, double s, double v, double a);
    Rgba color1RGB(bool grayScale) const;
    Rgba color2RGB(bool grayScale) const;

    // Biased randomization from the shared random source.
    void randomizeSettings();

    // Settings animation: an 80-step loop of triangle waves over seven continuous settings.
    void startAnimationWithProgressCallback(const std::function<void()>& callback);
    void advanceAnimation();
    void stopAnimation() {}
    void animateSettingsAtStep(int64_t step, int64_t ofNumSteps);
    static double calcValueAtNormedStep(double t, int64_t withMultiplier);
    static int64_t animationStepCounter();

private:
    bool backgroundImageMaintainAspect_ = true;
    std::shared_ptr<const PatternCatalogue> equations_;
    std::vector<Setting> mArrayOfSettings_;
};

}  // namespace mirevo
