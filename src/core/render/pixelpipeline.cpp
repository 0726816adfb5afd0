/*
 * Computes pixels in double precision: a position becomes pattern inputs, the pattern function
 * turns these into a value f, shaping turns f into value and alpha, and colouring packs them as
 * premultiplied bytes. The constructor derives all per-render numbers and picks one compiled span
 * walk by resting position, fold and style. After that the object is only read, so rows may be
 * computed side by side. The single-pixel methods go through small tables to the same templates as
 * the span walk, so both run the same arithmetic.
 */
#include "core/render/pixelpipeline.h"

#include <array>
#include <cmath>

#include "core/model/rgba.h"
#include "core/model/waffle.h"
#include "core/render/bitmap.h"
#include "core/render/exactfloor.h"
#include "core/render/fasttrig.h"
#include "core/render/mathconstants.h"

namespace mirevo {

// Formulas follow their order of evaluation literally: (a * b) * c stays as written.
namespace {

// On a tie or a NaN in b the comparison fails and a comes back, so the order of arguments matters:
// mx(0.0, NaN) is 0.0.
inline double mx(double a, double b) { return b > a ? b : a; }
// As with mx, a NaN in b yields a, so mn(1.0, NaN) is 1.0.
inline double mn(double a, double b) { return b < a ? b : a; }
inline double clamp01(double c) { return c < 0.0 ? 0.0 : (c > 1.0 ? 1.0 : c); }
// Truncates rather than rounds: 0.5 gives 127, and 255 needs a full 1.0. The argument must lie in
// 0 to 1 for the conversion to be defined.
inline uint8_t byteOf(double c) { return static_cast<uint8_t>(c * 255.0); }

struct SymmetryAxes {
    bool horizontal, vertical, diagonal1, diagonal2;
};
// By symmetry byte; bytes beyond the named ones fold like none but keep these flags.
constexpr SymmetryAxes kSymmetryAxes[] = {
    {false, false, false, false}, {true, false, false, false}, {false, true, false, false},
    {false, false, false, false}, {false, false, true, false}, {true, true, false, false},
    {false, false, true, true},   {true, true, true, true},
};
constexpr SymmetryAxes kBeyondSymmetryAxes = {false, true, true, true};

const SymmetryAxes& symmetryAxes(Symmetry s) {
    const auto i = static_cast<size_t>(s);
    return i < std::size(kSymmetryAxes) ? kSymmetryAxes[i] : kBeyondSymmetryAxes;
}

// Symmetry bytes that fold alike share a kernel; None stands for the bytes beyond too.
constexpr Symmetry kFolds[] = {Symmetry::None, Symmetry::Horizontal, Symmetry::DiagonalForward,
                               Symmetry::DiagonalBack, Symmetry::DoubleDiagonal};
constexpr size_t kFoldKinds = std::size(kFolds);

// The numbers returned are positions in kFolds and must follow its order. Modes sharing a number
// are told apart later, in inputsAt, by the axis flags in constants_.
size_t foldIndexOf(Symmetry s) {
    switch (s) {
        case Symmetry::Horizontal:
        case Symmetry::Vertical:
        case Symmetry::Perpendicular:
            return 1;
        case Symmetry::DiagonalForward:
            return 2;
        case Symmetry::DiagonalBack:
            return 3;
        case Symmetry::DoubleDiagonal:
        case Symmetry::FourAxis:
            return 4;
        default:
            return 0;
    }
}

// Every named colouring style has its own kernel; the last, the first byte past them, stands
// for all bytes beyond, which every style switch treats alike.
constexpr size_t kStyleKinds = static_cast<size_t>(ColoringStyle::FourColor) + 2;
constexpr ColoringStyle styleOf(size_t i) { return static_cast<ColoringStyle>(i); }
// Brings a style byte into the range of the kernel tables, so that styleIndex_ can index them
// without a further check.
size_t styleIndexOf(ColoringStyle c) {
    const auto i = static_cast<size_t>(c);
    return i < kStyleKinds ? i : kStyleKinds - 1;
}

// Writes three bytes only; a caller with a four-byte colour sets the alpha itself.
void rgbBytes(double h, double s, double v, uint8_t out[3]) {
    const Rgba c = hsvToRgb(h, s, v, 1.0);
    out[0] = byteOf(c.r);
    out[1] = byteOf(c.g);
    out[2] = byteOf(c.b);
}
}  // namespace

// The kernels a render can choose from, one per resting position, fold and colouring style.
struct SpanKernelTable {
    using Kernel = PixelPipeline::SpanKernel;
    // Takes the table index apart as position, then fold, then style, the style running fastest.
    // Index kPerPosition + 2 * kStyleKinds + 1 thus means plain position, kFolds[2]
    // (DiagonalForward) and styleOf(1). The constructor builds the index the same way, so the two
    // must change together.
    template <size_t kIndex>
    static constexpr Kernel kernel() {
        constexpr size_t kPerPosition = kFoldKinds * kStyleKinds;
        return &PixelPipeline::spanWith<(kIndex / kPerPosition) != 0,
                                        kFolds[(kIndex % kPerPosition) / kStyleKinds],
                                        styleOf(kIndex % kStyleKinds)>;
    }
    template <size_t... kIndex>
    static constexpr std::array<Kernel, sizeof...(kIndex)> make(std::index_sequence<kIndex...>) {
        return {kernel<kIndex>()...};
    }
};
constexpr auto kSpanKernels =
    SpanKernelTable::make(std::make_index_sequence<2 * kFoldKinds * kStyleKinds>());

// The noise object is borrowed, not owned, and is handed on in every PatternInputs, so it has to
// outlive the pipeline.
PixelPipeline::PixelPipeline(const RenderParams& params, bool hasSettings, uint64_t width,
                             uint64_t height, const PerlinNoise* perlin, PixelKernel kernel)
    : params_(params), perlin_(perlin), kernel_(kernel) {
    W_ = static_cast<double>(width);
    H_ = static_cast<double>(height);
    // A single column or row lies on the centre line of the border.
    Wm1_ = width > 1 ? static_cast<double>(width - 1) : 0.0;
    Hm1_ = height > 1 ? static_cast<double>(height - 1) : 0.0;
    T_ = static_cast<double>(params_.tileUpCount);

    constants_.bitmapWidthFactor = static_cast<double>(params_.tileUpCount) / W_;
    constants_.bitmapHeightFactor = static_cast<double>(params_.tileUpCount) / H_;
    constants_.bitmapCropInsetPercentage = params_.cropInsetPercent;
    // The inset is cut down to whole pixels: a width of 250 at 5 percent gives 12.5, stored as 12.
    constants_.bitmapInsetWidth =
        static_cast<double>(static_cast<uint64_t>(W_ * params_.cropInsetPercent / 100.0));
    constants_.bitmapInsetHeight =
        static_cast<double>(static_cast<uint64_t>(H_ * params_.cropInsetPercent / 100.0));
    // Swirl counts full turns: 0.5 turns the centre of a tile by half a circle.
    constants_.twistAngle = params_.swirl * kTwoPi;
    // Has to run before waffleCos_ and waffleSin_ are taken from waffleRotAngle below.
    if (hasSettings) {
        const uint8_t w = static_cast<uint8_t>(params_.waffleValue);
        constants_.waffleRotAngle = Waffle::rotation(w);
        constants_.waffleScale = Waffle::scale(w);
        constants_.waffleThickness = Waffle::thickness(w);
    }
    constants_.grayscale = params_.grayscale;
    // These two fixed colours serve the styles that choose plainly between light and dark. They
    // use the same saturation and brightness pairs as the TwoColor and FourColor branch of
    // pixelWith.
    rgbBytes(params_.lightHue, 0.95, 1.0, constants_.lightRgba);
    constants_.lightRgba[3] = 255;
    rgbBytes(params_.darkHue, 1.0, 0.35, constants_.darkRgba);
    constants_.darkRgba[3] = 255;
    const SymmetryAxes& axes = symmetryAxes(params_.symmetryMode);
    constants_.horizontalAxis = axes.horizontal;
    constants_.verticalAxis = axes.vertical;
    constants_.diagonalAxis1 = axes.diagonal1;
    constants_.diagonalAxis2 = axes.diagonal2;

    // The same angle every pixel: computing it once gives the same numbers.
    waffleCos_ = FastCos(constants_.waffleRotAngle);
    waffleSin_ = FastSin(constants_.waffleRotAngle);
    // Squaring makes the sign of the amplitude irrelevant to the shaping.
    A2_ = params_.amplitude * params_.amplitude;
    fn_ = PatternFunctions::forID(params_.equationID);
    foldIndex_ = foldIndexOf(params_.symmetryMode);
    styleIndex_ = styleIndexOf(params_.colorStyle);

    // Without swirl and bulge the position passes through unchanged, bit for bit, provided:
    // theta is then +-0, whose table look-ups give c == 1 and s == +-0 exactly; u, v, cx and cy
    // are finite and never -0.0 (u, v come out of u - floor(u) in [0, 1] or 1 - v, cx and cy are
    // sums of differences of those, and x - x is +0.0), so 1 * u - s * v, s * u + 1 * v and
    // u + 0 * FastSin(..) give u and v again. They are finite only while the inset leaves a
    // positive width and height to divide by.
    const double insetW = W_ - (constants_.bitmapInsetWidth + constants_.bitmapInsetWidth);
    const double insetH = H_ - (constants_.bitmapInsetHeight + constants_.bitmapInsetHeight);
    // A width of 100 with a 50 percent inset, for example, leaves insetW at 0, so the general path
    // is taken even without swirl and bulge.
    plainPosition_ = params_.swirl == 0.0 && params_.lensBulge == 0.0 && insetW > 0.0 &&
                     insetH > 0.0 && std::isfinite(insetW) && std::isfinite(insetH) &&
                     FastCos(0.0) == 1.0 && FastSin(0.0) == 0.0;
    // Needs plainPosition_, foldIndex_ and styleIndex_ already set. The sum mirrors how
    // SpanKernelTable::kernel splits its index.
    span_ = kSpanKernels[(plainPosition_ ? kFoldKinds * kStyleKinds : 0) +
                         foldIndex_ * kStyleKinds + styleIndex_];
}

PatternInputs PixelPipeline::patternInputs(double px, double py) const {
    using Inputs = PatternInputs (PixelPipeline::*)(double, double) const;
    // The first row is the general position and the second the plain one; the columns follow
    // kFolds, so foldIndex_ can select directly.
    static constexpr Inputs kInputs[2][kFoldKinds] = {
        {&PixelPipeline::inputsAt<false, kFolds[0]>, &PixelPipeline::inputsAt<false, kFolds[1]>,
         &PixelPipeline::inputsAt<false, kFolds[2]>, &PixelPipeline::inputsAt<false, kFolds[3]>,
         &PixelPipeline::inputsAt<false, kFolds[4]>},
        {&PixelPipeline::inputsAt<true, kFolds[0]>, &PixelPipeline::inputsAt<true, kFolds[1]>,
         &PixelPipeline::inputsAt<true, kFolds[2]>, &PixelPipeline::inputsAt<true, kFolds[3]>,
         &PixelPipeline::inputsAt<true, kFolds[4]>},
    };
    return (this->*kInputs[plainPosition_ ? 1 : 0][foldIndex_])(px, py);
}

// Both template arguments are fixed for a whole render, so the choice of fold and position path
// costs nothing per pixel. kSymmetry is the representative from kFolds, not necessarily the mode
// set in the parameters.
template <bool kPlainPosition, Symmetry kSymmetry>
PatternInputs PixelPipeline::inputsAt(double px, double py) const {
    PatternInputs in;
    const double iw = constants_.bitmapInsetWidth, ih = constants_.bitmapInsetHeight;
    // Maps the area inside the inset to T_ tiles and keeps the fraction. With width 100, inset 10
    // and two tiles, px 30 gives 0.5, and px 70 gives 1.5, which becomes 0.5 too. Left of the
    // inset, px 0 gives -0.25, which the floor turns into 0.75.
    double u = ((px - iw) * T_) / (W_ - (iw + iw));
    double v = ((py - ih) * T_) / (H_ - (ih + ih));
    u = u - exactFloor(u);
    v = v - exactFloor(v);

    switch (kSymmetry) {
        case Symmetry::Horizontal:
        case Symmetry::Vertical:
        case Symmetry::Perpendicular:
            // Mirrors the far half onto the near one, so 0.8 becomes 0.2. All three modes arrive
            // here as Horizontal, and the flags decide which axes apply.
            if (constants_.horizontalAxis && v > 0.5) v = 1.0 - v;
            if (constants_.verticalAxis && u > 0.5) u = 1.0 - u;
            break;
        case Symmetry::DiagonalForward:
            // Reflects across the line u = v, leaving u >= v: (0.2, 0.7) becomes (0.7, 0.2).
            if (v > u) std::swap(u, v);
            break;
        case Symmetry::DiagonalBack:
            if (1.0 - v > u) {
                // Reflects across the line u + v = 1: (0.2, 0.3) becomes (0.7, 0.8). Both new
                // values come from the old pair, so neither may be assigned before the other is
                // computed.
                const double nu = 1.0 - v, nv = 1.0 - u;
                u = nu;
                v = nv;
            }
            break;
        case Symmetry::DoubleDiagonal:
        case Symmetry::FourAxis: {
            // A half turn about the tile's centre followed by sorting does the work of both
            // diagonal folds: (0.2, 0.3) becomes (0.8, 0.7), already larger first.
            if (1.0 - v > u) {
                u = 1.0 - u;
                v = 1.0 - v;
            }
            const double hi = v > u ? v : u, lo = v > u ? u : v;
            u = hi;
            v = lo;
            // DoubleDiagonal and FourAxis share this kernel, so the extra mirror hangs on the
            // run-time flag. Continuing the example, (0.8, 0.7) would become (0.8, 0.3).
            if (constants_.horizontalAxis && v > 0.5) v = 1.0 - v;
            break;
        }
        default:
            break;
    }

    // Moves the origin to the tile's centre and doubles the scale, so 0 to 1 becomes -1 to 1.
    const double cx = (u - 0.5) + (u - 0.5), cy = (v - 0.5) + (v - 0.5);
    if constexpr (kPlainPosition) {
        in.U = u;
        in.V = v;
        in.X = cx;
        in.Y = cy;
    } else {
        const double r = std::sqrt(cx * cx + cy * cy);
        // The swirl fades with the fourth power of q: the full twistAngle at the centre, a
        // sixteenth of it at r = 0.5 and none from r = 1 outwards.
        const double q = 1.0 - mn(1.0, r);
        const double theta = (((q * q) * q) * q) * constants_.twistAngle;
        const double c = FastCos(theta), s = FastSin(theta);
        // The angle depends on the distance from the centre, but u and v are turned about the
        // tile's corner (0, 0), while cx and cy below are turned about its centre.
        const double u1 = c * u - s * v, v1 = s * u + c * v;
        const double cx1 = c * cx - s * cy, cy1 = s * cx + c * cy;

        const double L = params_.lensBulge;
        // Blends each coordinate with its own sine: a bulge of 0 keeps the coordinate and 1
        // replaces it with the sine.
        in.U = (1.0 - L) * u1 + L * FastSin(u1 * kTwoPi);
        in.V = (1.0 - L) * v1 + L * FastSin(v1 * kTwoPi);
        in.X = (1.0 - L) * cx1 + L * FastSin(cx1 * kTwoPi);
        in.Y = (1.0 - L) * cy1 + L * FastSin(cy1 * kTwoPi);
    }
    in.Ua = in.U * kTwoPi;
    in.Va = in.V * kTwoPi;
    in.Xa = kTwoPi * in.X;
    in.Ya = kTwoPi * in.Y;

    // K is 1 and not 0 here because it also scales the distance in D; with 0, D would be 1 at
    // every pixel.
    if (params_.rippleStep == 0) {
        in.K = 1.0;
        in.RU = in.RV = in.RC = 0.0;
    } else {
        const double K = static_cast<double>(params_.rippleStep);
        in.K = K;
        in.RU = FastSin(in.Ua * K);
        in.RV = FastSin(K * in.Va);
        in.RC = FastSin(K * in.Va + in.Ua * K);
    }

    // D is 1 at the centre and falls with distance, faster for a larger K: with K = 4 it reaches 0
    // at distance 0.5.
    in.D = 1.0 - std::sqrt(in.Y * in.Y * in.K + in.X * in.X * in.K);
    in.E = in.D - 0.5;
    in.S = FastSin(kTwoPi * in.E);

    if (params_.waffleValue == 0) {
        in.Wf = 0.0;
    } else {
        const double g = constants_.waffleScale, h = constants_.waffleThickness;
        // The position is turned by the waffle angle, then shifted by the ripple sines, so the
        // grid bends along with the ripple.
        const double P = (waffleCos_ * in.X - waffleSin_ * in.Y) + in.RU / kTwoPi;
        const double Q = (waffleSin_ * in.X + waffleCos_ * in.Y) + in.RV / kTwoPi;
        const double A = FastCos((P * kPi) * g), B = FastCos((Q * kPi) * g);
        // Each cosine is brought into 0 to 0.5 and the smaller one counts, less half the
        // thickness. With h = 0.5 the term peaks at 0.25 where A and B are both 1, and is 0
        // wherever either is 0 or less.
        in.Wf = mx(0.0, h * (-0.5) + mn((A + 1.0) * 0.25, (B + 1.0) * 0.25));
    }

    in.Z = static_cast<double>(params_.zoomStep) + 1.0;
    in.rippleStep = static_cast<double>(params_.rippleStep);
    in.perlin = perlin_;
    return in;
}

// Looks up the shapeWith instance for the render's style, the same one the span walk calls
// directly.
std::pair<double, double> PixelPipeline::shapeValue(double f, double Wf, double px,
                                                    double py) const {
    using Shape =
        std::pair<double, double> (PixelPipeline::*)(double, double, double, double) const;
    static constexpr auto kShapes = []<size_t... kI>(std::index_sequence<kI...>) {
        return std::array<Shape, kStyleKinds>{&PixelPipeline::shapeWith<styleOf(kI)>...};
    }
    (std::make_index_sequence<kStyleKinds>());
    return (this->*kShapes[styleIndex_])(f, Wf, px, py);
}

template <ColoringStyle kStyle>
std::pair<double, double> PixelPipeline::shapeWith(double f, double Wf, double px,
                                                   double py) const {
    double t = Wf + f;
    // Zero stands first on purpose: a NaN from the pattern function then becomes 0.0 instead of
    // running on into the integer conversions below.
    t = mx(0.0, t);
    t = mn(1.0, t);

    const double h = params_.sliceHeight;
    const double x = t + h;
    // Shifts the value by the slice height and wraps once: t = 0.75 with h = 0.5 gives 1.25, hence
    // 0.25. A sum of exactly 1.0 stays 1.0.
    const double w = x > 1.0 ? x - 1.0 : x;
    // Contrast about the middle. Amplitude 0 leaves w as it is; amplitude 0.2 gives a gain of 3,
    // so w = 0.6 becomes 0.8.
    const double c = (A2_ * 50.0 + 1.0) * (w - 0.5) + 0.5;

    double v;
    switch (kStyle) {
        case ColoringStyle::Gradient:
        case ColoringStyle::Darken:
        case ColoringStyle::BandIt:
            v = clamp01(c);
            break;
        case ColoringStyle::Stripes: {
            // The conversion truncates towards zero, so the stripe around w = 0.5 is twice as wide
            // as the others: at amplitude 0, both 0.45 and 0.55 give n = 0. Below the middle n is
            // negative and n % 2 may be -1, hence the test against 0 and not 1.
            const int32_t n = static_cast<int32_t>(((A2_ + 1.0) * (w - 0.5)) * 10.0);
            v = (n % 2 != 0) ? 0.0 : 1.0;
            break;
        }
        case ColoringStyle::ThinLines:
            // The line styles compare the unwrapped t with the slice height, so h sets where the
            // line lies. The amplitude widens it from a half-width of 0.02.
            v = std::fabs(h - t) < A2_ * 0.2 + 0.02 ? 0.0 : 1.0;
            break;
        case ColoringStyle::ThickLines:
            v = std::fabs(h - t) <= A2_ * 0.4 + 0.1 ? 1.0 : 0.0;
            break;
        case ColoringStyle::TwoColor:
            // The upper value is 0.5, not 1.0, because pixelWith doubles it and tests for odd: 0.0
            // gives the light colour and 0.5 the dark one.
            v = clamp01(c) < 0.5 ? 0.0 : 0.5;
            break;
        case ColoringStyle::FourColor:
            // Rounds down to quarters, 0.6 to 0.5 for instance. A full 1.0 stays 1.0, so five
            // values are possible, and pixelWith counts the fifth as even.
            v = static_cast<int32_t>(clamp01(c) * 4.0) * 0.25;
            break;
        default:
            // Styles past the named ones take the clamped value without slice shift or contrast.
            v = t;
            break;
    }

    const Transparency ts = params_.transparencyStyle;
    double a;
    switch (ts) {
        case Transparency::DarkCutoff:
            a = v < 0.5 ? 1.0 : 0.0;
            break;
        case Transparency::DarkRamp:
            a = 1.0 - v;
            break;
        case Transparency::LightCutoff:
            a = v >= 0.5 ? 1.0 : 0.0;
            break;
        default:
            // For an opaque render this alpha goes unused, since pixelWith writes 255.
            a = v;
            break;  // opaque, light ramp, and bytes beyond
    }
    a = mn(1.0, a);

    const double B = params_.borderInset;
    if (B > 0.0) {
        // Uses the pixel's place in the whole picture, before tiling and folding, so the border
        // surrounds the picture and not each tile. At width 101, px 0, 50 and 100 give ex = -1, 0
        // and 1.
        const double exh = Wm1_ > 0.0 ? px / Wm1_ - 0.5 : 0.0;
        const double eyh = Hm1_ > 0.0 ? py / Hm1_ - 0.5 : 0.0;
        const double ex = exh + exh, ey = eyh + eyh;
        const bool hard = ts == Transparency::LightCutoff || ts == Transparency::DarkCutoff;
        // The cutoff styles ignore feathering. With i equal to B the two comparisons below cover
        // every distance, so the division by B - i is not reached with a zero divisor.
        const double i = hard ? B : (1.0 - params_.borderFeathering) * B;
        double d;
        switch (params_.borderShape) {
            case BorderShape::RoundRect:
                // Fourth powers under one root give a rounded square. This measure grows with the
                // square of the distance along an axis: halfway out it is 0.25, where the other
                // shapes have 0.5.
                d = std::sqrt((ex * ex) * (ex * ex) + (ey * ey) * (ey * ey));
                break;
            case BorderShape::Circle:
                d = std::sqrt(ex * ex + ey * ey);
                break;
            default:  // rectangle, and bytes beyond
                d = mx(std::fabs(ex), std::fabs(ey));
                break;
        }
        double k;
        if (d <= i) {
            k = 1.0;
        } else if (d >= B) {
            k = 0.0;
        } else {
            // k falls along a parabola between i and B, slowly at first: halfway it is still 0.75.
            const double rr = (d - i) / (B - i);
            k = 1.0 - rr * rr;
        }
        const double m = 1.0 - k;
        // Alpha does not show in an opaque picture, so there the border has to act on the value
        // itself.
        if (ts == Transparency::Opaque) v = v * m;
        a = mn(a, m);
    }
    return {v, a};
}

std::pair<double, double> PixelPipeline::valueAt(double px, double py) const {
    const PatternInputs in = patternInputs(px, py);
    const double f = fn_(in);
    return shapeValue(f, in.Wf, px, py);
}

// Uses the same styleIndex_ as shapeValue. The two must agree, because the value levels a style
// produces are decoded here by that style's rule.
uint32_t PixelPipeline::pixel(std::pair<double, double> va) const {
    using Pixel = uint32_t (PixelPipeline::*)(std::pair<double, double>) const;
    static constexpr auto kPixels = []<size_t... kI>(std::index_sequence<kI...>) {
        return std::array<Pixel, kStyleKinds>{&PixelPipeline::pixelWith<styleOf(kI)>...};
    }
    (std::make_index_sequence<kStyleKinds>());
    return (this->*kPixels[styleIndex_])(va);
}

template <ColoringStyle kStyle>
uint32_t PixelPipeline::pixelWith(std::pair<double, double> va) const {
    // Callers may pass a pair that did not come from shapeValue, so the range is enforced again
    // before the byte and integer conversions.
    const double v = clamp01(va.first);
    uint8_t rgb[3];
    // Grey takes the place of any colouring but keeps the style's levels: TwoColor's 0.5 comes out
    // as byte 127.
    if (constants_.grayscale) {
        rgb[0] = rgb[1] = rgb[2] = byteOf(v);
    } else {
        switch (kStyle) {
            case ColoringStyle::Gradient:
            case ColoringStyle::Darken:
            case ColoringStyle::BandIt: {
                // Saturation and brightness run from the dark colour's 1.0 and 0.35 at v = 0 to
                // the light colour's 0.95 and 1.0 at v = 1.
                const double sat = 1.0 + v * (0.95 - 1.0);
                const double bri = v * 0.65 + 0.35;
                double hue;
                if constexpr (kStyle == ColoringStyle::Gradient) {
                    // Mixes the hues as plain numbers, not the short way round the colour circle:
                    // light 0.9 and dark 0.1 meet at 0.5. The two tests after it wrap the result
                    // once, taking exactly 1.0 to 0.0.
                    hue = params_.lightHue * v + (1.0 - v) * params_.darkHue;
                    if (!(hue < 1.0)) hue = hue - 1.0;
                    if (hue < 0.0) hue = hue + 1.0;
                } else if constexpr (kStyle == ColoringStyle::Darken) {
                    hue = params_.lightHue;
                } else {
                    // Alternates the two hues over eight bands: v = 0.2 gives n = 1 and the dark
                    // hue. The end point v = 1 gives n = 8, which is even and so light.
                    const int32_t n = static_cast<int32_t>(8.0 * v);
                    hue = (n % 2 == 0) ? params_.lightHue : params_.darkHue;
                }
                rgbBytes(hue, sat, bri, rgb);
                break;
            }
            case ColoringStyle::TwoColor:
            case ColoringStyle::FourColor: {
                const double M = kStyle == ColoringStyle::TwoColor ? 2.0 : 4.0;
                const int32_t n = static_cast<int32_t>(M * v);
                // The level also moves the hue: light hue 0.7 at v = 0.5 gives 1.2, wrapped to
                // 0.2.
                const double hx = v + params_.lightHue;
                const double hue = hx - exactFloor(hx);
                if (n % 2 == 0)
                    rgbBytes(hue, 0.95, 1.0, rgb);
                else
                    rgbBytes(hue, 1.0, 0.35, rgb);
                break;
            }
            default: {
                const uint8_t* col = v > 0.5 ? constants_.lightRgba : constants_.darkRgba;
                rgb[0] = col[0];
                rgb[1] = col[1];
                rgb[2] = col[2];
                break;
            }
        }
    }
    const uint8_t alpha =
        params_.transparencyStyle == Transparency::Opaque ? 255 : byteOf(va.second);
    return Bitmap::premultipliedPixel(rgb[0], rgb[1], rgb[2], alpha);
}

void PixelPipeline::renderRow(Bitmap& bitmap, uint64_t y) const {
    renderSpan(bitmap.row(y), y, 0, bitmap.width());
}

// Writes 4 * count bytes to out. The result does not depend on how a row is cut into spans, so a
// caller may split it anywhere.
void PixelPipeline::renderSpan(uint8_t* out, uint64_t y, uint64_t x0, uint64_t count) const {
    if (const PixelKernel::Span vector = kernel_.span())
        vector(*this, out, y, x0, count);
    else
        (this->*span_)(out, y, x0, count);
}

template <bool kPlainPosition, Symmetry kSymmetry, ColoringStyle kStyle>
void PixelPipeline::spanWith(uint8_t* out, uint64_t y, uint64_t x0, uint64_t count) const {
    const double py = static_cast<double>(y);
    // Whole numbers below 2^53 step exactly, so x is the serial walk's x at every column.
    double x = static_cast<double>(x0);
    for (uint64_t i = 0; i < count; ++i, x += 1.0) {
        // The whole-picture x and py go into both the first and the third stage, since the border
        // is measured from the unfolded position.
        const PatternInputs in = inputsAt<kPlainPosition, kSymmetry>(x, py);
        const double f = fn_(in);
        const uint32_t value = pixelWith<kStyle>(shapeWith<kStyle>(f, in.Wf, x, py));
        // Shifting the bytes out one by one fixes their order in memory whatever the machine's
        // byte order; the lowest byte goes first.
        uint8_t* p = out + 4 * i;
        p[0] = uint8_t(value);
        p[1] = uint8_t(value >> 8);
        p[2] = uint8_t(value >> 16);
        p[3] = uint8_t(value >> 24);
    }
}

}  // namespace mirevo
