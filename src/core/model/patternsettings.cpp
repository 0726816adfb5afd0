/*
 * Builds the settings of a pattern from one constant table and changes them as a group, by
 * randomizing or by animation. The constructor turns each table row into a Setting at the position
 * of its index, and the lookups and operations here rely on that order. Randomizing makes a single
 * pass in index order, where earlier results shape later ones. Animation computes its values from
 * a step number alone; the current step is shared by all PatternSettings objects.
 */
#include "core/model/patternsettings.h"

#include <cmath>
#include <cstdio>
#include <span>
#include <string_view>

#include "core/model/patterncatalogue.h"
#include "core/model/random.h"
#include "core/model/waffle.h"

namespace mirevo {

namespace {
// Belongs to the program and not to one table: starting or advancing the animation on one
// PatternSettings moves the step for the others too.
int64_t gAnimationStep = 0;

// In these lists the number of names becomes the setting's step count, so adding or removing a
// name also changes the steps.
constexpr std::string_view kColoringStyleNames[] = {
    "Gradient", "Darken", "Stripes", "Band-It", "Thin Lines", "Thick Lines", "2-color", "4-color"};
constexpr std::string_view kTransparencyNames[] = {"Opaque", "Light-Ramp", "Light-Cutoff",
                                                   "Dark-Ramp", "Dark-Cutoff"};
// PatternCodes::summary cuts these at the first "(", so the text before it must make sense alone.
constexpr std::string_view kSymmetryNames[] = {
    "No Symmetry",           "1-axis (Horizontal -)",         "1-axis (Vertical |)",
    "1-axis (Diagonal Fwd)", "1-axis (Diagonal Back)",        "2-axis (Perpindicular +)",
    "2-axis (2xDiagonal X)", "4-axis (Diag&Perpindicular X+)"};
constexpr std::string_view kTileUpNames[] = {"1-up", "2-up", "3-up", "4-up"};
constexpr std::string_view kBorderShapeNames[] = {"Rect", "Round-Rect", "Circle"};

// Where a named setting's value names come from.
enum class Names { None, Listed, Catalogue, Waffle };

// A row names only what differs from these defaults.
struct SettingRow {
    SettingIndex index;
    const char* idName;
    const char* assetName;
    const char* displayName;
    SettingStyle style;
    uint64_t steps = 0;  // for DiscreteSteps; named settings count their names
    uint8_t defaultByte = 0;
    double displayMin = 0.0;
    double displayMax = 0.0;
    Names names = Names::None;
    // The span does not own the names; it points at the constant arrays above, which live as long
    // as the program.
    std::span<const std::string_view> listed = {};  // for Names::Listed
};

using S = SettingStyle;
// A new setting needs a row here at the position of its SettingIndex value, and a larger
// kNumSettings. It also lengthens the record that PatternCodes reads and writes.
constexpr SettingRow kSettingTable[] = {
    {.index = SettingIndex::Function,
     .idName = "SettingIndex_FoXY",
     .assetName = "function",
     .displayName = "Function",
     .style = S::DiscreteNamed,
     .names = Names::Catalogue},
    {.index = SettingIndex::Zoom,
     .idName = "SettingIndex_Zoom",
     .assetName = "zoom",
     .displayName = "Zoom",
     .style = S::DiscreteSteps,
     .steps = 16},
    {.index = SettingIndex::Amplitude,
     .idName = "SettingIndex_Amplitude",
     .assetName = "amplitude",
     .displayName = "Amplitude",
     .style = S::FloatRange,
     .displayMax = 1.0},
    {.index = SettingIndex::SliceHeight,
     .idName = "SettingIndex_Altitude",
     .assetName = "sliceheight",
     .displayName = "Slice Height",
     .style = S::FloatRange,
     .displayMax = 1.0},
    {.index = SettingIndex::Waffle,
     .idName = "SettingIndex_Waffle",
     .assetName = "waffle",
     .displayName = "Waffle",
     .style = S::DiscreteNamed,
     .names = Names::Waffle},
    {.index = SettingIndex::RippleFreq,
     .idName = "SettingIndex_RippleFreq",
     .assetName = "ripplefreq",
     .displayName = "Ripple Freq",
     .style = S::DiscreteSteps,
     .steps = 16},
    {.index = SettingIndex::LensBulge,
     .idName = "SettingIndex_LensBulge",
     .assetName = "lensbulge",
     .displayName = "Lens Bulge",
     .style = S::FloatRange,
     .displayMax = 10.0},
    {.index = SettingIndex::Swirl,
     .idName = "SettingIndex_Swirl",
     .assetName = "swirl",
     .displayName = "Swirl",
     .style = S::FloatCenterRange,
     .defaultByte = 127,
     .displayMin = -360.0,
     .displayMax = 360.0},
    {.index = SettingIndex::ColoringStyle,
     .idName = "SettingIndex_Colorstyle",
     .assetName = "coloringstyle",
     .displayName = "Coloring Style",
     .style = S::DiscreteNamed,
     .names = Names::Listed,
     .listed = kColoringStyleNames},
    {.index = SettingIndex::LightColor,
     .idName = "SettingIndex_Color1",
     .assetName = "lightcolor",
     .displayName = "Light Color",
     .style = S::ColorRange,
     .defaultByte = 128,
     .displayMax = 1.0},
    {.index = SettingIndex::DarkColor,
     .idName = "SettingIndex_Color2",
     .assetName = "darkcolor",
     .displayName = "Dark Color",
     .style = S::ColorRange,
     .defaultByte = 178,
     .displayMax = 1.0},
    {.index = SettingIndex::Transparency,
     .idName = "SettingIndex_TransparentStyle",
     .assetName = "transparency",
     .displayName = "Transparency",
     .style = S::DiscreteNamed,
     .names = Names::Listed,
     .listed = kTransparencyNames},
    {.index = SettingIndex::Symmetry,
     .idName = "SettingIndex_Symmetry",
     .assetName = "symmetry",
     .displayName = "Symmetry",
     .style = S::DiscreteNamed,
     .names = Names::Listed,
     .listed = kSymmetryNames},
    {.index = SettingIndex::TileUp,
     .idName = "SettingIndex_TileUp",
     .assetName = "tile",
     .displayName = "Tile-Up",
     .style = S::DiscreteNamed,
     .names = Names::Listed,
     .listed = kTileUpNames},
    {.index = SettingIndex::CropInset,
     .idName = "SettingIndex_CropInset",
     .assetName = "cropinset",
     .displayName = "Crop Inset",
     .style = S::FloatRange,
     .displayMax = 20.0},
    {.index = SettingIndex::BorderInset,
     .idName = "SettingIndex_Borderinset",
     .assetName = "borderinset",
     .displayName = "Border Inset",
     .style = S::FloatRange,
     .displayMax = 99.0},
    {.index = SettingIndex::BorderFeathering,
     .idName = "SettingIndex_Borderfeathering",
     .assetName = "bordersoftness",
     .displayName = "Border Feathering",
     .style = S::FloatRange,
     .displayMax = 100.0},
    {.index = SettingIndex::BorderShape,
     .idName = "SettingIndex_Borderstyle",
     .assetName = "borderstyle",
     .displayName = "Border Shape",
     .style = S::DiscreteNamed,
     .names = Names::Listed,
     .listed = kBorderShapeNames},
};
// Catches a row that was added or removed without changing kNumSettings.
static_assert(std::size(kSettingTable) == PatternSettings::kNumSettings);
// Runs at compile time. Rows in the wrong order would still build a full table, but setting(i)
// would return another setting than the one asked for.
constexpr bool indicesInOrder() {
    for (size_t i = 0; i < std::size(kSettingTable); ++i)
        if (indexOf(kSettingTable[i].index) != static_cast<int32_t>(i)) return false;
    return true;
}
static_assert(indicesInOrder(), "the table is indexed by setting index");

Setting makeSetting(const SettingRow& row, const PatternCatalogue* catalogue) {
    std::optional<std::vector<std::string>> names;
    uint64_t steps = row.steps;
    switch (row.names) {
        case Names::None:
            break;
        case Names::Listed:
            names.emplace(row.listed.begin(), row.listed.end());
            break;
        case Names::Catalogue:
            // Without a catalogue the Function setting still counts as named, but with an empty
            // list and no steps.
            names = catalogue ? catalogue->displayNames() : std::vector<std::string>{};
            break;
        case Names::Waffle:
            names = Waffle::valueNames();
            break;
    }
    // Named settings take their steps from the list, so Tile-Up gets 4, while Zoom has no names
    // and keeps the 16 from its row. This must happen before names is moved away below.
    if (names) steps = row.names == Names::Catalogue && !catalogue ? 0 : names->size();
    return Setting(indexOf(row.index), row.idName, row.assetName, row.displayName, row.style, steps,
                   std::move(names), row.displayMin, row.displayMax, row.defaultByte);
}
}  // namespace

PatternSettings::PatternSettings(std::shared_ptr<const PatternCatalogue> catalogue)
    : catalogue_(std::move(catalogue)) {
    settings_.reserve(kNumSettings);
    // Reads the catalogue through the member, because the parameter was moved from in the
    // initializer list.
    for (const SettingRow& row : kSettingTable)
        settings_.push_back(makeSetting(row, catalogue_.get()));
}

// The cast lets one comparison reject both ends: -1 becomes 4294967295, which is beyond any size
// here. The pointer refers into settings_, to which no method adds elements after construction.
Setting* PatternSettings::setting(int32_t i) {
    return static_cast<uint32_t>(i) < settings_.size() ? &settings_[i] : nullptr;
}
const Setting* PatternSettings::setting(int32_t i) const {
    return static_cast<uint32_t>(i) < settings_.size() ? &settings_[i] : nullptr;
}

double PatternSettings::normedValue(int32_t i) const {
    const Setting* item = setting(i);
    return item ? item->normedValue() : 0.0;
}

// An index out of range is ignored without any sign to the caller.
void PatternSettings::setNormedValue(double value, int32_t index) {
    if (Setting* item = setting(index)) item->setNormedValue(value);
}

uint8_t PatternSettings::byteValue(int32_t i) const {
    const Setting* item = setting(i);
    return item ? item->byteValue() : 0;
}

void PatternSettings::resetAll() {
    for (Setting& item : settings_) item.reset();
}

// Both ends count as inside, so neighbouring ranges overlap at their shared limit.
bool PatternSettings::isBetween(double v, double lo, double hi) { return v >= lo && v <= hi; }

// ---- colours --------------------------------------------------------------------------------

Rgba PatternSettings::lightColor(bool grayScale) const {
    if (grayScale) return {1.0, 1.0, 1.0, 1.0};
    // The normalized value is the hue. Light is at full brightness and dark at 0.35, so the two
    // colours differ even when randomize gives them the same hue.
    return hsvToRgb(normedValue(SettingIndex::LightColor), 0.95, 1.0, 1.0);
}

Rgba PatternSettings::darkColor(bool grayScale) const {
    if (grayScale) return {0.0, 0.0, 0.0, 1.0};
    return hsvToRgb(normedValue(SettingIndex::DarkColor), 1.0, 0.35, 1.0);
}

// ---- randomizer -----------------------------------------------------------------------------

void PatternSettings::randomize(LockMask locked) {
    auto draw = [] { return Random::nextNormed(); };
    // One draw decides both gates, which ties lens and ripple together: 0.2 opens neither, 0.4
    // only the lens, 0.7 only the ripple and 0.95 both.
    const double g = draw();
    const bool lensGate = isBetween(g, 0.3, 0.6) || isBetween(g, 0.9, 1.0);
    const bool rippleGate = isBetween(g, 0.6, 1.0);
    // Carried from earlier settings to later ones, so the loop depends on index order: Zoom before
    // Slice Height, Waffle, Ripple Freq and Lens Bulge, and Light Color before Dark Color. They
    // hold the drawn values even when the setting itself is locked.
    double zoomSq = 0.0, ripple = 0.0, lightHue = 0.0;

    for (Setting& item : settings_) {
        const auto index = static_cast<SettingIndex>(item.index());
        // Drawn before the skip below, so skipped settings use up a draw as well. Moving it would
        // change what Symmetry gets from the same random sequence.
        double r = draw();
        if (index == SettingIndex::Zoom) {
            // Squaring favours low values: 0.5 becomes 0.25, and a draw must be above about 0.71
            // to pass the 0.5 limit used for the ripple.
            r = r * r;
            zoomSq = r;
        }
        switch (index) {
            case SettingIndex::Transparency:
            case SettingIndex::TileUp:
            case SettingIndex::CropInset:
            case SettingIndex::BorderInset:
            case SettingIndex::BorderFeathering:
            case SettingIndex::BorderShape:
                // Continues the for loop, so these settings keep their values whether or not they
                // are locked.
                continue;
            default:
                break;
        }
        double v = r;
        if (index == SettingIndex::Swirl) {
            const double d = draw();
            // Rests at the centre, 0.5, unless the extra draw reaches 0.85. Otherwise it stays
            // within 0.4 to 0.6: r = 0.1 gives 0.58.
            v = d < 0.85 ? 0.5 : 0.5 + 0.2 * (0.5 - r);
        }
        if (index == SettingIndex::Amplitude || index == SettingIndex::Symmetry) {
            if (draw() < 0.8) v = 0.0;
        }
        if (index == SettingIndex::SliceHeight || index == SettingIndex::Waffle) {
            const double d = draw();
            // Cuts the value to a third on a low draw, or whenever the squared zoom is above 0.3:
            // 0.9 with zoomSq 0.36 gives 0.3.
            if (d < 0.5 || zoomSq > 0.3) v = v / 3.0;
        }
        if (index == SettingIndex::RippleFreq) {
            const double x = rippleGate ? v : 0.0;
            // A strong ripple is halved when the zoom is high too: 0.8 with zoomSq 0.6 gives 0.4,
            // but with zoomSq 0.4 it stays 0.8.
            v = (x > 0.5 && zoomSq > 0.5) ? x * 0.5 : x;
            ripple = v;
        }
        if (index == SettingIndex::LensBulge) {
            const double x = lensGate ? v : 0.0;
            // Damped to a quarter when either zoom or ripple is already strong: 0.8 with ripple
            // 0.4 gives 0.2. This is why the ripple has to be settled first.
            v = (x > 0.3 && (zoomSq > 0.3 || ripple > 0.3)) ? x * 0.25 : x;
        }
        if (index == SettingIndex::ColoringStyle) {
            const double d = draw();
            v = d < 0.5 ? 0.0 : d < 0.75 ? 0.375 : 0.125;
        }
        if (index == SettingIndex::LightColor) lightHue = v;
        if (index == SettingIndex::DarkColor) {
            const double d = draw();
            if (d > 0.8) {
                v = lightHue;
            } else {
                const double e = draw();
                // Moves the hue a whole number of twelfths away from the light one and wraps past
                // 1: light 0.7 and e = 0.5 give 1.2, which becomes 0.2.
                const double t = std::trunc(e * 12.0) / 12.0 + lightHue;
                v = t > 1.0 ? t - 1.0 : t;
            }
        }
        // The lock is tested only here, after all draws for the setting, so that locks cannot
        // shift the random sequence. A mask of 2 has bit 1 set and keeps Zoom.
        if ((locked >> item.index() & 1U) == 0) item.setNormedValue(v);
    }
}

// ---- animation ------------------------------------------------------------------------------

void PatternSettings::startAnimation() { gAnimationStep = 0; }

// Applies the current step before moving on, so the first call after startAnimation shows step 0,
// and animationStep() then names the step that comes next. After step 79 it returns to 0.
void PatternSettings::advanceAnimation() {
    animateAtStep(gAnimationStep, kAnimationLoopSteps);
    gAnimationStep = gAnimationStep < kAnimationLoopSteps - 1 ? gAnimationStep + 1 : 0;
}

int64_t PatternSettings::animationStep() { return gAnimationStep; }

// Rises from 0 to 1 and falls back to 0, m times while t goes from 0 to 1. For m = 3 and t = 0.25,
// x is 0.75, y is 1.5 and the result 0.5.
double PatternSettings::triangleWave(double t, int64_t m) {
    const double x = static_cast<double>(m) * t;
    const double f = x - std::floor(x);
    const double y = 2.0 * f;
    return y > 1.0 ? 2.0 - y : y;
}

void PatternSettings::animateAtStep(int64_t step, int64_t stepCount) {
    int64_t n = stepCount > 999 ? 999 : stepCount;
    // Counts below 5, zero and negative ones included, become 4, so the division below never meets
    // zero.
    if (n < 5) n = 4;
    // Holding s below n keeps t under 1. As the multipliers are whole numbers, t = 1 would repeat
    // step 0, and the loop closes without a jump.
    const int64_t s = step < 0 ? 0 : step < n ? step : n - 1;
    const double t = static_cast<double>(s) / static_cast<double>(n);
    auto W = [t](int64_t m) { return triangleWave(t, m); };
    // Overwrites the seven animated settings without keeping their old values. Step 20 of 80 gives
    // t = 0.25, so W(3) is 0.5 and Amplitude becomes 0.125, while W(4) is 0 and so is Light Color.
    setNormedValue(W(3) * 0.25, SettingIndex::Amplitude);
    setNormedValue(W(5) * 0.25, SettingIndex::SliceHeight);
    setNormedValue(W(1) / 6.0, SettingIndex::Waffle);
    setNormedValue(W(1) * 0.25, SettingIndex::RippleFreq);
    setNormedValue(W(3) * 0.5, SettingIndex::LensBulge);
    setNormedValue(W(4) * 0.5, SettingIndex::LightColor);
    const double dark = W(3);
    // The lower half of the wave is held at 0.5, so the dark hue rests there between its rises.
    setNormedValue(dark > 0.5 ? dark : 0.5, SettingIndex::DarkColor);
}

}  // namespace mirevo
