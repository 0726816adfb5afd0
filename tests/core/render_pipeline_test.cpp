/*
 * Tests the rendering stages in the order a pixel passes them. Setting bytes become RenderParams,
 * PixelPipeline derives its constants from those, patternInputs turns a position into coordinates,
 * PatternFunctions makes a value of them, and shapeValue and pixel turn that value into alpha and
 * a packed colour. Small helpers build the parameters and pipelines, which share one noise field.
 * The last test renders whole spans with each kernel and holds them to the pixels of the scalar
 * path. Many comparisons are exact, so the expected expressions depend on how their operations are
 * grouped.
 */
#include <cmath>
#include <cstring>
#include <memory>

#include <gtest/gtest.h>

#include "core/model/patterncatalogue.h"
#include "core/model/patternsettings.h"
#include "core/model/rgba.h"
#include "core/render/fasttrig.h"
#include "core/render/patternfunctions.h"
#include "core/render/perlinnoise.h"
#include "core/render/pixelkernel.h"
#include "core/render/pixelpipeline.h"
#include "core/render/renderer.h"

using namespace mirevo;

namespace {
constexpr double k2Pi = 6.283185307179586;
constexpr double k4Pi = 12.566370614359172;

// The field is built on the first call and then lives until the program ends. Pipelines are given
// its address, so it has to outlive each of them; a local PerlinNoise in pipe() would leave them
// with a dangling pointer.
const PerlinNoise& noise() {
    static const PerlinNoise n(173);
    return n;
}

// Every term of the pipeline switched off: one tile, no crop, no fold, swirl, lens or ripple.
RenderParams plainParams() {
    RenderParams p;
    p.zoomStep = 0;
    p.rippleStep = 0;
    return p;
}

// The flag says that settings are loaded, without which the waffle byte is not decoded. The
// default bitmap of 10 x 10 makes u = px / 10 and v = py / 10, so expected coordinates can be read
// straight off the pixel position.
PixelPipeline pipe(const RenderParams& p, uint64_t w = 10, uint64_t h = 10) {
    return PixelPipeline(p, true, w, h, &noise());
}

// Only the listed bytes are written; the other settings keep what a new PatternSettings over a new
// catalogue holds. A later pair for the same index overwrites an earlier one.
PatternSettings settingsWithBytes(std::initializer_list<std::pair<SettingIndex, uint8_t>> bytes) {
    PatternSettings s(std::make_shared<PatternCatalogue>());
    for (auto [index, value] : bytes) s.setting(index)->setByteValue(value);
    return s;
}

// ---- preparation ------------------------------------------------------------------------------

TEST(RenderPrep, ParametersFromSettingBytes) {
    // Swirl byte 127 is the resting position and must give exactly 0.0, not a small remainder,
    // because the pipeline skips the turn only when there is none.
    const RenderParams rest =
        RenderParams::fromSettings(settingsWithBytes({{SettingIndex::Swirl, 127}}), false);
    EXPECT_EQ(rest.swirl, 0.0);
    EXPECT_EQ(pipe(rest).constants().twistAngle, 0.0);

    // The top bytes must reach the ends of their ranges exactly: swirl 255 is 1.0, a twist of one
    // whole turn, and crop 255 is 20 percent. The tile byte counts from zero, so 3 means 4 tiles.
    const RenderParams full =
        RenderParams::fromSettings(settingsWithBytes({{SettingIndex::Swirl, 255},
                                                      {SettingIndex::CropInset, 255},
                                                      {SettingIndex::TileUp, 3},
                                                      {SettingIndex::Function, 63}}),
                                   false);
    EXPECT_EQ(full.swirl, 1.0);
    EXPECT_EQ(pipe(full).constants().twistAngle, 6.283185307179586);
    EXPECT_EQ(full.cropInsetPercent, 20.0);
    EXPECT_EQ(full.tileUpCount, 4u);
    EXPECT_EQ(full.equationID, 63);
    // Insets are cut to whole pixels: 20 percent of 333 is 66.6, which gives 66 and not 67, while
    // 20 percent of 200 is 40.
    const PixelPipeline cropped = pipe(full, 333, 200);
    EXPECT_EQ(cropped.constants().bitmapInsetWidth, 66.0);
    EXPECT_EQ(cropped.constants().bitmapInsetHeight, 40.0);

    // Bytes beyond their steps are copied unchanged; a Function byte beyond the catalogue is 65.
    const RenderParams beyond =
        RenderParams::fromSettings(settingsWithBytes({{SettingIndex::Function, 64},
                                                      {SettingIndex::Symmetry, 200},
                                                      {SettingIndex::ColoringStyle, 9},
                                                      {SettingIndex::Zoom, 255}}),
                                   false);
    EXPECT_EQ(beyond.equationID, 65);
    EXPECT_EQ(int(beyond.symmetryMode), 200);
    EXPECT_EQ(int(beyond.colorStyle), 9);
    EXPECT_EQ(beyond.zoomStep, 255u);
}

TEST(RenderPrep, SymmetryFlags) {
    struct Case {
        int32_t m;
        bool h, v, d1, d2;
    };
    // Mode 3 raises no flag at all, yet it does fold, as SymmetryFolds shows, so the flags alone
    // do not tell whether a mode is plain. Mode 9 sets three flags but not the horizontal one.
    const Case cases[] = {{0, 0, 0, 0, 0}, {1, 1, 0, 0, 0}, {2, 0, 1, 0, 0},
                          {3, 0, 0, 0, 0}, {4, 0, 0, 1, 0}, {5, 1, 1, 0, 0},
                          {6, 0, 0, 1, 1}, {7, 1, 1, 1, 1}, {9, 0, 1, 1, 1}};
    for (const Case& c : cases) {
        RenderParams p;
        p.symmetryMode = Symmetry(c.m);
        const RenderConstants pre = pipe(p).constants();
        EXPECT_EQ(pre.horizontalAxis, c.h) << c.m;
        EXPECT_EQ(pre.verticalAxis, c.v) << c.m;
        EXPECT_EQ(pre.diagonalAxis1, c.d1) << c.m;
        EXPECT_EQ(pre.diagonalAxis2, c.d2) << c.m;
    }
}

TEST(RenderPrep, PatternColoursAndDefaults) {
    RenderParams p;
    // Hue 0 puts full brightness in red and 1 - 0.95 = 0.05 in the other two, and 0.05 * 255 =
    // 12.75 becomes 12. Hue 0.5 leaves red at 0 and gives 0.35 * 255 = 89.25, so 89, for green and
    // blue.
    p.lightHue = 0.0;
    p.darkHue = 0.5;
    const RenderConstants pre = pipe(p).constants();
    // HSB (0, 0.95, 1.0) and (0.5, 1.0, 0.35), each component * 255 truncated.
    EXPECT_EQ((std::array<int, 4>{pre.lightRgba[0], pre.lightRgba[1], pre.lightRgba[2],
                                  pre.lightRgba[3]}),
              (std::array<int, 4>{255, 12, 12, 255}));
    EXPECT_EQ(
        (std::array<int, 4>{pre.darkRgba[0], pre.darkRgba[1], pre.darkRgba[2], pre.darkRgba[3]}),
        (std::array<int, 4>{0, 89, 89, 255}));

    const RenderParams d = Renderer().renderParams();
    EXPECT_EQ(d.equationID, 0);
    EXPECT_EQ(d.zoomStep, 1u);
    EXPECT_EQ(d.rippleStep, 1u);
    EXPECT_EQ(d.darkHue, 0.9);
    EXPECT_EQ(d.tileUpCount, 1u);
    // Nothing loaded yet: no settings table, so no waffle decoding.
    RenderParams waffled;
    waffled.waffleValue = 7;
    const RenderConstants none = PixelPipeline(waffled, false, 8, 8, &noise()).constants();
    EXPECT_EQ(none.waffleScale, 0.0);
    EXPECT_EQ(none.waffleRotAngle, 0.0);
    const RenderConstants some = pipe(waffled).constants();
    EXPECT_EQ(some.waffleScale, Waffle::scale(7));
    EXPECT_EQ(some.waffleThickness, Waffle::thickness(7));
}

// ---- coordinate pipeline ----------------------------------------------------------------------

TEST(RenderPipeline, PlainPositionGivesUnitAndCentredCoordinates) {
    // Sides of 16 and 8 make u and v exact in binary, which allows strict equality for them. Pixel
    // (3, 5) has u = 0.1875 and v = 0.625, so X = -0.625 and Y = 0.25. D is 1 in the middle and
    // falls below 0 outside the unit circle, to about -0.41 in the corner.
    const PixelPipeline pl = pipe(plainParams(), 16, 8);
    for (double px : {0.0, 3.0, 9.0, 15.0})
        for (double py : {0.0, 5.0, 7.0}) {
            const PatternInputs in = pl.patternInputs(px, py);
            const double u = px / 16.0, v = py / 8.0;
            EXPECT_EQ(in.U, u);
            EXPECT_EQ(in.V, v);
            EXPECT_DOUBLE_EQ(in.X, 2 * u - 1);
            EXPECT_DOUBLE_EQ(in.Y, 2 * v - 1);
            EXPECT_DOUBLE_EQ(in.D, 1 - std::sqrt(in.X * in.X + in.Y * in.Y));
            EXPECT_EQ(in.K, 1.0);
            EXPECT_EQ(in.RU, 0.0);
            EXPECT_EQ(in.RV, 0.0);
            EXPECT_EQ(in.RC, 0.0);
            EXPECT_EQ(in.Z, 1.0);
            EXPECT_EQ(in.Wf, 0.0);
        }
}

TEST(RenderPipeline, TileAndCropRepeatTheCell) {
    RenderParams tiled = plainParams();
    tiled.tileUpCount = 2;
    // Two tiles across 128 pixels make a cell of 64, so positions 64 apart have the same U. Powers
    // of two keep the wrapped values equal to the last bit.
    const PixelPipeline t = pipe(tiled, 128, 128);
    for (double px : {0.0, 5.0, 31.0, 63.0})
        EXPECT_EQ(t.patternInputs(px, 3).U, t.patternInputs(px + 64, 3).U);

    RenderParams cropped = plainParams();
    cropped.cropInsetPercent = 20.0;
    const PixelPipeline c = pipe(cropped, 100, 100);
    EXPECT_EQ(c.constants().bitmapInsetWidth, 20.0);
    // An inset of 20 on both sides leaves 60 pixels, and U starts at 0 on the first of them. Pixel
    // 0 lies 20 before it, at -20 / 60 = -1/3, which wraps to 2/3.
    EXPECT_EQ(c.patternInputs(20, 50).U, 0.0);
    EXPECT_DOUBLE_EQ(c.patternInputs(0, 50).U, 2.0 / 3.0);
}

TEST(RenderPipeline, SymmetryFolds) {
    struct Case {
        int32_t mode;
        double px, py, u, v;  // on a 10 x 10 bitmap, so u = px / 10
    };
    // Mode 1 mirrors v about 0.5 and mode 2 mirrors u. Mode 3 swaps u and v where v is larger, so
    // (2, 7) and (7, 2) land on one point. Mode 4 maps (0.2, 0.3) to (1 - 0.3, 1 - 0.2). For mode
    // 6, (0.1, 0.3) becomes (0.7, 0.9) and, swapped, (0.9, 0.7); mirroring v after that gives the
    // 0.3 of mode 7, so the order of the folds shows in the result.
    const Case cases[] = {
        {1, 3, 8, 0.3, 0.2}, {1, 3, 5, 0.3, 0.5}, {2, 8, 3, 0.2, 0.3}, {5, 8, 9, 0.2, 0.1},
        {3, 2, 7, 0.7, 0.2}, {3, 7, 2, 0.7, 0.2}, {4, 2, 3, 0.7, 0.8}, {6, 1, 3, 0.9, 0.7},
        {7, 1, 3, 0.9, 0.3}, {0, 9, 8, 0.9, 0.8}, {8, 1, 3, 0.1, 0.3}, {200, 9, 8, 0.9, 0.8},
    };
    for (const Case& c : cases) {
        RenderParams p = plainParams();
        p.symmetryMode = Symmetry(c.mode);
        // The comparisons allow a few last-place steps because 1 - 0.8 is not the same double as
        // 0.2.
        const PatternInputs in = pipe(p).patternInputs(c.px, c.py);
        EXPECT_DOUBLE_EQ(in.U, c.u) << "mode " << c.mode << " at " << c.px << "," << c.py;
        EXPECT_DOUBLE_EQ(in.V, c.v) << "mode " << c.mode << " at " << c.px << "," << c.py;
    }
}

TEST(RenderPipeline, SwirlLeavesTheCornersAndTurnsTheMiddle) {
    RenderParams p = plainParams();
    p.swirl = 1.0;
    const PixelPipeline sw = pipe(p, 20, 20);
    const PixelPipeline flat = pipe(plainParams(), 20, 20);
    // The corner has radius sqrt 2. The turn fades out at radius 1, so everything from there
    // outward must stay exactly where it was.
    const PatternInputs corner = sw.patternInputs(0, 0);
    EXPECT_EQ(corner.X, -1.0);
    EXPECT_EQ(corner.Y, -1.0);
    EXPECT_EQ(corner.U, 0.0);
    // Pixel (13, 10) has X = 0.3 and Y = 0, so the distance to the unit circle is 0.7. Its fourth
    // power, 0.24, times a whole turn gives a rotation of about 1.5 radians.
    const PatternInputs a = sw.patternInputs(13, 10), b = flat.patternInputs(13, 10);
    EXPECT_NE(a.X, b.X);
    EXPECT_NEAR(std::hypot(a.X, a.Y), std::hypot(b.X, b.Y), 1e-3);  // a rotation keeps the radius
}

TEST(RenderPipeline, WithoutSwirlAndBulgeTheSkippedTurnChangesNoBit) {
    // At rest the turn and the bulge are skipped; running them on what comes out must give it
    // back unchanged. Tiles, crops and folds put u and v on 0, 0.5 and 1, where a sign of zero
    // would show.
    struct Case {
        uint64_t tiles;
        double crop;
        Symmetry symmetry;
        uint64_t w, h;
    };
    const Case cases[] = {{1, 0.0, Symmetry::None, 17, 9},
                          {3, 10.0, Symmetry::FourAxis, 31, 20},
                          {2, 20.0, Symmetry::DiagonalBack, 8, 8},
                          {0, 0.0, Symmetry::Horizontal, 6, 5},
                          {4, 5.0, Symmetry::DoubleDiagonal, 1, 1},
                          {2, 50.0, Symmetry::None, 4, 4}};  // nothing left inside the inset
    // Comparing bytes tells 0.0 from -0.0, which == would call equal. Two NaNs pass whatever their
    // bits, since a cell with no width has no number to give.
    const auto same = [](double m, double n) {
        return std::memcmp(&m, &n, sizeof m) == 0 || (std::isnan(m) && std::isnan(n));
    };
    // A swirl of -0.0 equals 0.0 in a comparison and has to count as resting too, although its
    // sign could reach the products below.
    for (const Case& c : cases)
        for (double swirl : {0.0, -0.0}) {
            RenderParams p;
            p.tileUpCount = c.tiles;
            p.cropInsetPercent = c.crop;
            p.symmetryMode = c.symmetry;
            p.swirl = swirl;
            const PixelPipeline still = pipe(p, c.w, c.h);
            const double twist = still.constants().twistAngle;
            for (double y = 0.0; y < double(c.h); y += 1.0)
                for (double x = 0.0; x < double(c.w); x += 1.0) {
                    const PatternInputs in = still.patternInputs(x, y);
                    const double u = in.U, v = in.V, cx = in.X, cy = in.Y;
                    // q is 1 in the middle and 0 from radius 1 outward. fmin returns its other
                    // argument when one is NaN, so a NaN radius gives q = 0 and an angle of zero,
                    // and the NaN stays in the coordinates alone.
                    const double q = 1.0 - std::fmin(1.0, std::sqrt(cx * cx + cy * cy));
                    const double theta = (((q * q) * q) * q) * twist;
                    const double cs = FastCos(theta), sn = FastSin(theta);
                    const double L = p.lensBulge;
                    // The same sine and cosine turn both pairs. The unit pair (u, v) turns about
                    // its own origin, the top left corner, and the centred pair about the middle
                    // of the cell.
                    const double u1 = cs * u - sn * v, v1 = sn * u + cs * v;
                    const double cx1 = cs * cx - sn * cy, cy1 = sn * cx + cs * cy;
                    ASSERT_TRUE(same((1.0 - L) * u1 + L * FastSin(u1 * k2Pi), u)) << x << "," << y;
                    ASSERT_TRUE(same((1.0 - L) * v1 + L * FastSin(v1 * k2Pi), v)) << x << "," << y;
                    ASSERT_TRUE(same((1.0 - L) * cx1 + L * FastSin(cx1 * k2Pi), cx))
                        << x << "," << y;
                    ASSERT_TRUE(same((1.0 - L) * cy1 + L * FastSin(cy1 * k2Pi), cy))
                        << x << "," << y;
                }
        }
}

TEST(RenderPipeline, RippleAndWaffleTerms) {
    RenderParams p = plainParams();
    // Steps 0 and 1 both give K = 1. What sets them apart is RU and RV, which are 0 at step 0 and
    // live from step 1 on, so K cannot serve as a test for an inactive ripple.
    p.rippleStep = 1;
    const PatternInputs r = pipe(p).patternInputs(3, 7);
    EXPECT_EQ(r.K, 1.0);
    EXPECT_EQ(r.RU, FastSin(r.Ua * 1.0));
    EXPECT_NE(r.RV, 0.0);
    p.rippleStep = 3;
    EXPECT_EQ(pipe(p).patternInputs(3, 7).K, 3.0);

    RenderParams w = plainParams();
    w.waffleValue = 0;  // off, whatever the decoding of the other fields says
    double wfMax = 0.0;
    for (double px = 0; px < 10; ++px) EXPECT_EQ(pipe(w).patternInputs(px, 4).Wf, 0.0);
    w.waffleValue = 9;
    // A grid of 40 x 40 samples the waffle closely enough to come near its peak: every value must
    // lie in 0 to 0.5, and the largest must pass 0.4, which an all-zero result would not.
    const PixelPipeline on = pipe(w, 40, 40);
    for (double px = 0; px < 40; ++px)
        for (double py = 0; py < 40; ++py) {
            const double wf = on.patternInputs(px, py).Wf;
            ASSERT_GE(wf, 0.0);
            ASSERT_LE(wf, 0.5);
            wfMax = std::max(wfMax, wf);
        }
    EXPECT_GT(wfMax, 0.4);
}

// ---- pattern functions ------------------------------------------------------------------------

PatternInputs inputsAt(double X, double Y) {
    // Fills by hand the inputs that the tested functions read, without a pipeline. The remaining
    // fields keep their defaults, so a function that reads U, V or the ripple terms needs them set
    // by the caller. Z = 1 is what zoom step 0 gives, and perlin has to be set before the noise
    // functions run.
    PatternInputs in;
    in.X = X;
    in.Y = Y;
    in.Xa = k2Pi * X;
    in.Ya = k2Pi * Y;
    in.D = 1.0 - std::sqrt(Y * Y + X * X);
    in.E = in.D - 0.5;
    in.S = FastSin(k2Pi * in.E);
    in.Z = 1.0;
    in.perlin = &noise();
    return in;
}

TEST(RenderPatterns, TelltalePoints) {
    struct Case {
        int32_t id;
        double X, Y, f;
    };
    // The numbers 64, 65 and -1 lie outside the functions 0 to 63 and must give 0. 65 matters
    // most, being what fromSettings stores for a Function byte beyond the catalogue.
    const Case cases[] = {
        {30, 0.0, 0.7, 0.5}, {11, 0.25, 0.5, 0.375}, {12, -0.75, 0.25, 0.75}, {46, 0.3, 0.0, 0.5},
        {47, 0.0, 0.0, 1.0}, {64, 0.2, 0.2, 0.0},    {65, 0.2, 0.2, 0.0},     {-1, 0.2, 0.2, 0.0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PatternFunctions::patternValue(c.id, inputsAt(c.X, c.Y)), c.f) << "ID " << c.id;
    const PatternInputs centre = inputsAt(0.0, 0.4);
    // Function 42 is the fractional part of S. At Y = 0.4, D is 0.6, E is 0.1 and S is about 0.59,
    // so the floor is 0 and the value is S itself.
    EXPECT_EQ(PatternFunctions::patternValue(42, centre), centre.S - std::floor(centre.S));
}

TEST(RenderPatterns, VolumeFunctionsAtTheCentre) {
    // rippleStep 0 and zoom step 0: q = 1, w = 0.25; at X = Y = 0, a = b = w and s = 0.
    const double w = 0.25;
    // The grouping of the products and sums is part of the expectation: floating-point addition is
    // not associative, and regrouping could change the last bit and fail the exact comparison. The
    // angle is 0.25 * 4 pi * 0.25 = pi / 4, and the value comes to about 0.90.
    const double crib =
        (FastCos((w * k4Pi) * w) + FastSin((w * k4Pi) * w) + FastCos((k4Pi * 0.0) * 0.0)) / 6.0 +
        0.5;
    EXPECT_EQ(PatternFunctions::volumeValue(0.0, 0.0, 1.0, 55, 0, noise()), crib);
    // The second term is a sine: a cosine there would give another value.
    EXPECT_NE(crib, (FastCos((w * k4Pi) * w) * 2 + 1) / 6.0 + 0.5);

    const double Y = 0.3, Ya = Y * k2Pi;
    // With Y = 0.3, Ya is about 1.885 and b about -0.077. That makes v about 0.45 and the expected
    // value about 0.81.
    const double b = w * FastCos(Ya * 1.0);
    const double v = ((1.0 + 1.0) * ((b * 0.0 + Ya * w) + w * b)) * 0.5;
    EXPECT_EQ(PatternFunctions::volumeValue(0.0, Y, 1.0, 63, 0, noise()),
              FastCos(v + v) * 0.5 + 0.5);

    // The noise family samples the field at (a, b, w cos(Ya + Xa)).
    EXPECT_EQ(PatternFunctions::volumeValue(0.0, 0.0, 1.0, 49, 0, noise()),
              noise().noiseX(w, w, w * FastCos(0.0)));
    // The table path and the one-call path agree.
    for (int32_t id = 49; id < 64; ++id) {
        // Z and rippleStep have to match the third and fifth arguments of volumeValue below.
        // Changing just one side would compare two different settings of the same function.
        PatternInputs in = inputsAt(0.37, -0.61);
        in.Z = 4.0;
        in.rippleStep = 2.0;
        EXPECT_EQ(PatternFunctions::patternValue(id, in),
                  PatternFunctions::volumeValue(0.37, -0.61, 4.0, id, 2, noise()))
            << id;
    }
    // The volume functions are 49 to 63; 48 and 64 are the nearest numbers on either side and must
    // give 0 rather than a neighbour's value.
    for (int32_t bad : {64, 65, -1, 48})
        EXPECT_EQ(PatternFunctions::volumeValue(0.1, 0.2, 1.0, bad, 0, noise()), 0.0) << bad;
}

TEST(RenderPatterns, ValuesStayInRange) {
    // Every function gives 0..1 except 2 and 23 (-0.5..1.5) and the noise family.
    RenderParams p;
    // Ripple, zoom, swirl and bulge are all active, so the functions receive coordinates that
    // every term has moved and not just the plain grid.
    p.rippleStep = 2;
    p.zoomStep = 3;
    p.swirl = 0.4;
    p.lensBulge = 0.3;
    for (int32_t id = 0; id < 64; ++id) {
        p.equationID = id;
        const PixelPipeline pl = pipe(p, 23, 19);
        // The wide band applies to 2, 23 and 49 to 54. The other numbers from 55 on are volume
        // functions as well but stay within 0 to 1.
        const double lo = (id == 2 || id == 23 || (id >= 49 && id <= 54)) ? -0.6 : 0.0;
        const double hi = (id == 2 || id == 23 || (id >= 49 && id <= 54)) ? 1.6 : 1.0;
        for (double px = 0; px < 23; ++px)
            for (double py = 0; py < 19; ++py) {
                const double f = PatternFunctions::patternValue(id, pl.patternInputs(px, py));
                ASSERT_GE(f, lo - 1e-12) << "ID " << id;
                ASSERT_LE(f, hi + 1e-12) << "ID " << id;
            }
    }
}

// ---- value shaping, alpha, border, colour -----------------------------------------------------

double shapedValue(RenderParams p, double f) { return pipe(p).shapeValue(f, 0.0, 3, 3).first; }

TEST(RenderShaping, StylesShapeTheValue) {
    struct Case {
        uint64_t style;
        double amplitude, slice, f, v;
    };
    // An amplitude of 1 turns style 0 into a step at 0.5, while style 9 ignores it. Style 2 is 1
    // in a band around 0.5. Styles 6 and 7 round down to halves and quarters, so 0.74 gives 0.5,
    // and 1.0 stays 1.0. Without a slice, values outside the range are clamped: 1.7 gives 1.0, not
    // 0.7.
    const Case cases[] = {
        {0, 0.0, 0.0, 0.37, 0.37},  // identity curve
        {0, 1.0, 0.0, 0.51, 1.0},  {0, 1.0, 0.0, 0.49, 0.0},  {1, 0.0, 0.0, 0.8, 0.8},
        {2, 0.0, 0.0, 0.45, 1.0},  {2, 0.0, 0.0, 0.59, 1.0},  {2, 0.0, 0.0, 0.35, 0.0},
        {2, 0.0, 0.0, 0.65, 0.0},  {4, 0.0, 0.0, 0.01, 0.0},  {4, 0.0, 0.0, 0.03, 1.0},
        {4, 0.0, 0.0, 0.02, 1.0},  // the thin line's edge is strict; the thick one's is not
        {5, 0.0, 0.0, 0.1, 1.0},   {5, 0.0, 0.0, 0.11, 0.0},  {6, 0.0, 0.0, 0.49, 0.0},
        {6, 0.0, 0.0, 0.5, 0.5},   {7, 0.0, 0.0, 0.74, 0.5},  {7, 0.0, 0.0, 1.0, 1.0},
        {7, 0.0, 0.0, 0.25, 0.25}, {9, 1.0, 0.0, 0.42, 0.42}, {0, 0.0, 0.0, 1.7, 1.0},
        {0, 0.0, 0.0, -0.4, 0.0},
    };
    for (const Case& c : cases) {
        RenderParams p;
        p.colorStyle = ColoringStyle(c.style);
        p.amplitude = c.amplitude;
        p.sliceHeight = c.slice;
        EXPECT_EQ(shapedValue(p, c.f), c.v) << "style " << c.style << " f " << c.f;
    }
    RenderParams wrapped;
    wrapped.sliceHeight = 0.3;
    EXPECT_NEAR(shapedValue(wrapped, 0.9), 0.2, 1e-12);  // 1.2 wraps to 0.2
}

TEST(RenderShaping, TransparencyStyles) {
    struct Case {
        int32_t style;
        double v, a;
    };
    // Styles 2 and 4 are opposite cutoffs at 0.5, and 0.5 itself belongs to the upper side: opaque
    // for 2, clear for 4. Style 3 gives 1 - v. The others return v, including style 0, whose alpha
    // byte pixel() later writes as 255.
    const Case cases[] = {{0, 0.3, 0.3}, {1, 0.3, 0.3},  {2, 0.5, 1.0}, {2, 0.49, 0.0},
                          {3, 0.3, 0.7}, {4, 0.49, 1.0}, {4, 0.5, 0.0}, {9, 0.3, 0.3}};
    for (const Case& c : cases) {
        RenderParams p;
        p.transparencyStyle = Transparency(c.style);
        EXPECT_DOUBLE_EQ(pipe(p).shapeValue(c.v, 0.0, 1, 1).second, c.a) << c.style << " " << c.v;
    }
}

TEST(RenderShaping, BorderMask) {
    RenderParams p;
    p.transparencyStyle = Transparency(1);
    p.borderInset = 0.5;
    // Positions are divided by the side less one, so on 101 pixels index 50 is exactly the middle
    // and the border distance there is 0.
    const PixelPipeline rect = pipe(p, 101, 101);
    EXPECT_EQ(rect.shapeValue(0.8, 0.0, 50, 50).second, 0.0);  // centre
    EXPECT_EQ(rect.shapeValue(0.8, 0.0, 0, 0).second, 0.8);    // corner keeps its alpha
    EXPECT_EQ(rect.shapeValue(0.8, 0.0, 50, 50).first, 0.8);   // only opaque scales the value

    p.borderFeathering = 1.0;  // soft: the mask rises as r^2 from the middle
    // The expected mask at pixel 60 is (0.2 / 0.5)^2 = 0.16. For the cutoff styles below, the same
    // pixel lies inside the inset at 0.2 and is cleared, while pixel 80 at 0.6 lies outside and
    // stays opaque.
    const PixelPipeline soft = pipe(p, 101, 101);
    const double ex = 2 * (60.0 / 100.0 - 0.5);  // 0.2 of the 0.5 inset
    EXPECT_NEAR(soft.shapeValue(1.0, 0.0, 60, 50).second, (ex / 0.5) * (ex / 0.5), 1e-12);
    for (int32_t cutoff : {2, 4}) {  // the cutoff styles ignore the feathering
        p.transparencyStyle = Transparency(cutoff);
        const PixelPipeline hard = pipe(p, 101, 101);
        const double f = cutoff == 2 ? 1.0 : 0.0;  // a value the style keeps opaque
        EXPECT_EQ(hard.shapeValue(f, 0.0, 60, 50).second, 0.0) << cutoff;
        EXPECT_EQ(hard.shapeValue(f, 0.0, 80, 50).second, 1.0) << cutoff;
    }

    // An inset of 1.2 lies between the corner distances 1 and sqrt 2, so the corner pixel alone
    // tells the shapes apart. The style is left opaque, where the mask scales the value, hence the
    // checks on first.
    RenderParams o;
    o.borderInset = 1.2;
    o.borderShape = BorderShape(0);  // rectangle: the corner is at d = 1, inside the inset
    EXPECT_EQ(pipe(o, 11, 11).shapeValue(0.8, 0.0, 0, 0).first, 0.0);
    o.borderShape = BorderShape(2);  // circle: the corner is at d = sqrt 2, outside it
    EXPECT_EQ(pipe(o, 11, 11).shapeValue(0.8, 0.0, 0, 0).first, 0.8);
    o.borderShape = BorderShape(1);  // rounded rectangle: d = 2^(1/2) there too
    EXPECT_EQ(pipe(o, 11, 11).shapeValue(0.8, 0.0, 0, 0).first, 0.8);
    // Opaque: alpha byte 255 even where the mask blanks the value.
    const PixelPipeline opaque = pipe(o, 11, 11);
    EXPECT_EQ(opaque.pixel(opaque.shapeValue(0.8, 0.0, 5, 5)) >> 24, 255u);
}

TEST(RenderShaping, SinglePixelColumnLiesOnTheCentreLine) {
    RenderParams p;
    p.transparencyStyle = Transparency(1);
    p.borderInset = 0.6;
    p.borderFeathering = 0.5;
    // A side of one pixel would divide 0 by 0 when its position is scaled. It is placed on the
    // centre line instead, so its column must match the middle column of a bitmap 3 wide. The 31 x
    // 1 bitmap checks the same for a single row, with the axes exchanged.
    const PixelPipeline thin = pipe(p, 1, 31), wide = pipe(p, 3, 31), flat = pipe(p, 31, 1);
    for (double py : {0.0, 7.0, 15.0, 30.0}) {
        const auto a = thin.shapeValue(0.9, 0.0, 0, py), b = wide.shapeValue(0.9, 0.0, 1, py);
        EXPECT_EQ(a, b) << py;
        EXPECT_FALSE(std::isnan(a.second));
        EXPECT_EQ(flat.shapeValue(0.9, 0.0, py, 0), wide.shapeValue(0.9, 0.0, 1, py)) << py;
    }
}

// Drops the alpha byte, the top one, so the colour can be compared by itself.
uint32_t rgbOf(const PixelPipeline& pl, double v) { return pl.pixel({v, 1.0}) & 0xFFFFFFu; }
// Packs red into the lowest byte and truncates as the pipeline does. The components must lie in 0
// to 1, since converting a double that does not fit in uint8_t is undefined.
uint32_t rgbOfHsv(double h, double s, double b) {
    const Rgba c = hsvToRgb(h, s, b);
    return uint32_t(uint8_t(c.r * 255.0)) | uint32_t(uint8_t(c.g * 255.0)) << 8 |
           uint32_t(uint8_t(c.b * 255.0)) << 16;
}

TEST(RenderColour, PixelColours) {
    RenderParams p;
    p.lightHue = 0.9;
    p.darkHue = 0.2;
    // The blend runs in a straight line between the hues: halfway from 0.2 to 0.9 is 0.55,
    // although the way round past 1.0 would be shorter. Saturation and brightness are the
    // midpoints of 1.0 and 0.95 and of 0.35 and 1.0.
    EXPECT_EQ(rgbOf(pipe(p), 0.5), rgbOfHsv(0.55, 0.975, 0.675));
    p.lightHue = 0.95;
    p.darkHue = 0.9;
    EXPECT_EQ(rgbOf(pipe(p), 1.0), rgbOfHsv(0.95, 0.95, 1.0));

    RenderParams g = p;
    g.grayscale = true;
    const PixelPipeline grey(g, true, 4, 4, &noise());
    // 0.5 * 255 = 127.5 is truncated to 127, or 7F, in all three channels.
    EXPECT_EQ(grey.pixel({0.5, 1.0}), 0xFF7F7F7Fu);

    for (uint64_t style : {2u, 4u, 5u, 11u}) {
        p.colorStyle = ColoringStyle(style);
        const PixelPipeline two = pipe(p);
        const uint8_t* dark = two.constants().darkRgba;
        const uint8_t* light = two.constants().lightRgba;
        // The threshold is strict: exactly 0.5 still takes the dark colour, and 0.51 takes the
        // light one.
        EXPECT_EQ(rgbOf(two, 0.5), uint32_t(dark[0]) | dark[1] << 8 | dark[2] << 16) << style;
        EXPECT_EQ(rgbOf(two, 0.51), uint32_t(light[0]) | light[1] << 8 | light[2] << 16) << style;
    }

    p.colorStyle = ColoringStyle(7);  // light, dark, light ... at hues around the light hue
    p.lightHue = 0.1;
    EXPECT_EQ(rgbOf(pipe(p), 0.0), rgbOfHsv(0.1, 0.95, 1.0));
    // The value is added to the light hue, 0.1 + 0.25 = 0.35, and each step switches between the
    // light and dark saturation and brightness. Style 6 does likewise in steps of a half, which
    // gives 0.6 and dark at 0.5.
    EXPECT_EQ(rgbOf(pipe(p), 0.25), rgbOfHsv(0.35, 1.0, 0.35));
    p.colorStyle = ColoringStyle(6);
    EXPECT_EQ(rgbOf(pipe(p), 0.5), rgbOfHsv(0.6, 1.0, 0.35));
    p.colorStyle = ColoringStyle(1);  // the light hue throughout, darker with the value
    // Saturation goes from 1.0 at value 0 to 0.95 at value 1, and brightness from 0.35 to 1.0. At
    // 0.3 that is 0.985 and 0.545.
    EXPECT_EQ(rgbOf(pipe(p), 0.3), rgbOfHsv(0.1, 1.0 + 0.3 * (0.95 - 1.0), 0.3 * 0.65 + 0.35));
    p.colorStyle = ColoringStyle(3);  // eight bands alternating light and dark hue
    // 0.1 * 8 = 0.8 falls in band 0 and takes the light hue; 0.2 * 8 = 1.6 falls in band 1 and
    // takes the dark one.
    EXPECT_EQ(rgbOf(pipe(p), 0.1), rgbOfHsv(0.1, 1.0 + 0.1 * (0.95 - 1.0), 0.1 * 0.65 + 0.35));
    EXPECT_EQ(rgbOf(pipe(p), 0.2),
              rgbOfHsv(p.darkHue, 1.0 + 0.2 * (0.95 - 1.0), 0.2 * 0.65 + 0.35));

    p.transparencyStyle = Transparency(1);  // premultiplied by the alpha
    EXPECT_EQ(pipe(p).pixel({1.0, 0.0}), 0u);
}

// ---- span kernels -----------------------------------------------------------------------------

TEST(RenderSpan, EveryKernelGivesTheScalarPathsPixels) {
    // A span runs the kernel chosen for the fold, colouring style and resting position; a wrong
    // entry in that choice renders another fold or style than the scalar path computes.
    // Bytes beyond the named values are in both lists.
    constexpr uint64_t kW = 23, kH = 7;
    // Each kernel goes through 10 folds, 11 styles and both turning states, 220 pipelines of 23 x
    // 7 pixels.
    for (const PixelKernel& kernel : PixelKernel::all())
        for (int symmetry : {0, 1, 2, 3, 4, 5, 6, 7, 8, 200})
            for (int style : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 255})
                for (bool turning : {false, true}) {
                    RenderParams p;
                    p.equationID = 3;
                    p.zoomStep = 2;
                    p.amplitude = 0.4;
                    p.tileUpCount = 2;
                    p.symmetryMode = Symmetry(symmetry);
                    p.colorStyle = ColoringStyle(style);
                    p.transparencyStyle = Transparency::DarkRamp;
                    p.borderInset = 0.9;
                    // A swirl of 0 selects the resting path and 0.3 the turning one, so both sides
                    // of that choice run for each fold and style.
                    p.swirl = turning ? 0.3 : 0.0;
                    const PixelPipeline pl(p, true, kW, kH, &noise(), kernel);
                    uint8_t row[4 * kW];
                    for (uint64_t y = 0; y < kH; ++y) {
                        // A width of 23 is no multiple of 2, 4, 8 or 16, so a kernel that works on
                        // groups of pixels also has to get the leftover ones at the end of the row
                        // right.
                        pl.renderSpan(row, y, 0, kW);
                        for (uint64_t x = 0; x < kW; ++x) {
                            const uint32_t want = pl.pixel(pl.valueAt(double(x), double(y)));
                            uint32_t got;
                            // The row is an array of bytes, so the pixel is copied out rather than
                            // read through a uint32_t pointer, which could break the alignment and
                            // aliasing rules.
                            std::memcpy(&got, row + 4 * x, 4);
                            ASSERT_EQ(got, want) << kernel.name() << " " << symmetry << " " << style
                                                 << " " << turning << " " << x << "," << y;
                        }
                    }
                }
}

}  // namespace
