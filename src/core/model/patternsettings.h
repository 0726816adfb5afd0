#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/model/rgba.h"
#include "core/model/setting.h"
#include "core/model/waffle.h"

namespace mirevo {

class PatternCatalogue;

// The settings of a pattern, in index order.
enum class SettingIndex : int32_t {
    Function = 0,
    Zoom,
    Amplitude,
    SliceHeight,
    Waffle,
    RippleFreq,
    LensBulge,
    Swirl,
    ColoringStyle,
    LightColor,
    DarkColor,
    Transparency,
    Symmetry,
    TileUp,
    CropInset,
    BorderInset,
    BorderFeathering,
    BorderShape,
};

// The position of a setting, for arrays and tables in index order.
constexpr int32_t indexOf(SettingIndex i) { return static_cast<int32_t>(i); }

// The eighteen settings of one pattern, in index order, and the operations on them as a whole.
class PatternSettings {
public:
    static constexpr int32_t kNumSettings = 18;
    static constexpr int64_t kAnimationLoopSteps = 80;

    // The Function setting names the catalogue's entries; without one it has no values.
    explicit PatternSettings(std::shared_ptr<const PatternCatalogue> catalogue);

    const std::shared_ptr<const PatternCatalogue>& catalogue() const { return catalogue_; }
    const std::vector<Setting>& all() const { return settings_; }
    Setting* setting(int32_t i);  // nullptr for an index out of range
    const Setting* setting(int32_t i) const;
    double normedValue(int32_t i) const;  // 0 for an index out of range
    void setNormedValue(double value, int32_t index);
    uint8_t byteValue(int32_t i) const;  // 0 for an index out of range
    Setting* setting(SettingIndex i) { return setting(indexOf(i)); }
    const Setting* setting(SettingIndex i) const { return setting(indexOf(i)); }
    double normedValue(SettingIndex i) const { return normedValue(indexOf(i)); }
    void setNormedValue(double value, SettingIndex i) { setNormedValue(value, indexOf(i)); }
    uint8_t byteValue(SettingIndex i) const { return byteValue(indexOf(i)); }
    void resetAll();

    static bool isBetween(double v, double lo, double hi);

    // Colours of the two colour settings; grey scale shows them as white and black.
    Rgba lightColor(bool grayScale) const;
    Rgba darkColor(bool grayScale) const;

    // Biased randomization from the shared random source. A setting whose bit is set in
    // `locked` (bit i for index i) keeps its value; the draws are the same either way, so the
    // other settings get what they would get without locks.
    using LockMask = uint32_t;
    void randomize(LockMask locked = 0);

    // Settings animation: an 80-step loop of triangle waves over seven continuous settings.
    void startAnimation();
    void advanceAnimation();
    void animateAtStep(int64_t step, int64_t stepCount);
    static double triangleWave(double t, int64_t multiplier);
    static int64_t animationStep();

private:
    std::shared_ptr<const PatternCatalogue> catalogue_;
    std::vector<Setting> settings_;
};

}  // namespace mirevo
