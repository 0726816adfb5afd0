#include "core/render/pixelpipeline.h"

#include <array>
#include <cmath>

#include "core/model/rgba.h"
#include "core/model/waffle.h"
#include "core/render/bitmap.h"
#include "core/render/exactfloor.h"
#include "core/render/fasttrig.h"
#include "core/render/mathconstants.h"
#include "core/render/perlinnoise.h"

namespace mirevo {

namespace formulas {
#include "core/render/lanehelpers.inc"
#include "core/render/pixelsteps.inc"
}  // namespace formulas

// Formulas follow their order of evaluation literally: (a * b) * c stays as written.
namespace {

using formulas::clamp01;
inline uint8_t byteOf(double c) { return static_cast<uint8_t>(c * 255.0); }

struct SymmetryAxes {
    Fold fold;
    bool horizontal, vertical, diagonal1, diagonal2;
};
// By symmetry byte; bytes beyond the named ones fold like none but keep these flags.
// clang-format off
constexpr SymmetryAxes kSymmetryAxes[] = {
    // fold                 horizontal vertical diagonal1 diagonal2
    {Fold::None,            false,     false,   false,    false},
    {Fold::Axes,            true,      false,   false,    false},
    {Fold::Axes,            false,     true,    false,    false},
    {Fold::DiagonalForward, false,     false,   false,    false},
    {Fold::DiagonalBack,    false,     false,   true,     false},
    {Fold::Axes,            true,      true,    false,    false},
    {Fold::DoubleDiagonal,  false,     false,   true,     true},
    {Fold::DoubleDiagonal,  true,      true,    true,     true},
};
// clang-format on
constexpr SymmetryAxes kBeyondSymmetryAxes = {Fold::None, false, true, true, true};

const SymmetryAxes& symmetryAxes(Symmetry s) {
    const auto i = static_cast<size_t>(s);
    return i < std::size(kSymmetryAxes) ? kSymmetryAxes[i] : kBeyondSymmetryAxes;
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

void rgbBytes(double h, double s, double v, uint8_t out[3]) {
    const Rgba c = hsvToRgb(h, s, v, 1.0);
    out[0] = byteOf(c.r);
    out[1] = byteOf(c.g);
    out[2] = byteOf(c.b);
}

// The row walk's steps, fold, resting position and style fixed at compile time.
template <bool kPlainPosition, Fold kFold>
PatternInputs inputsAt(const PixelTerms& t, double px, double v) {
    return formulas::patternInputsAt<PatternInputs>(t, std::integral_constant<Fold, kFold>(),
                                                    std::bool_constant<kPlainPosition>(), px, v);
}
template <ColoringStyle kStyle>
std::pair<double, double> shapeWith(const PixelTerms& t, double f, double Wf, double px,
                                    double py) {
    const formulas::ShapedValue<double> s =
        formulas::shapeValueAt(t, std::integral_constant<ColoringStyle, kStyle>(), f, Wf, px, py);
    return {s.value, s.alpha};
}
}  // namespace

// The kernels a render can choose from, one per resting position, fold and colouring style.
struct SpanKernelTable {
    using Kernel = PixelPipeline::SpanKernel;
    template <size_t kIndex>
    static constexpr Kernel kernel() {
        constexpr size_t kPerPosition = kFoldKinds * kStyleKinds;
        return &PixelPipeline::spanWith<(kIndex / kPerPosition) != 0,
                                        Fold((kIndex % kPerPosition) / kStyleKinds),
                                        styleOf(kIndex % kStyleKinds)>;
    }
    template <size_t... kIndex>
    static constexpr std::array<Kernel, sizeof...(kIndex)> make(std::index_sequence<kIndex...>) {
        return {kernel<kIndex>()...};
    }
};
constexpr auto kSpanKernels =
    SpanKernelTable::make(std::make_index_sequence<2 * kFoldKinds * kStyleKinds>());

PixelPipeline::PixelPipeline(const RenderParams& params, bool hasSettings, uint64_t width,
                             uint64_t height, const PerlinNoise* perlin, PixelKernel kernel)
    : kernel_(kernel) {
    PixelTerms& t = terms_;
    t.params = params;
    t.perlin = perlin;
    t.width = static_cast<double>(width);
    t.height = static_cast<double>(height);
    // A single column or row lies on the centre line of the border.
    t.lastColumn = width > 1 ? static_cast<double>(width - 1) : 0.0;
    t.lastRow = height > 1 ? static_cast<double>(height - 1) : 0.0;
    t.tileCount = static_cast<double>(params.tileUpCount);

    RenderConstants& c = t.constants;
    c.bitmapWidthFactor = static_cast<double>(params.tileUpCount) / t.width;
    c.bitmapHeightFactor = static_cast<double>(params.tileUpCount) / t.height;
    c.bitmapCropInsetPercentage = params.cropInsetPercent;
    c.bitmapInsetWidth =
        static_cast<double>(static_cast<uint64_t>(t.width * params.cropInsetPercent / 100.0));
    c.bitmapInsetHeight =
        static_cast<double>(static_cast<uint64_t>(t.height * params.cropInsetPercent / 100.0));
    c.twistAngle = params.swirl * kTwoPi;
    if (hasSettings) {
        const uint8_t w = static_cast<uint8_t>(params.waffleValue);
        c.waffleRotAngle = Waffle::rotation(w);
        c.waffleScale = Waffle::scale(w);
        c.waffleThickness = Waffle::thickness(w);
    }
    c.grayscale = params.grayscale;
    rgbBytes(params.lightHue, 0.95, 1.0, c.lightRgba);
    c.lightRgba[3] = 255;
    rgbBytes(params.darkHue, 1.0, 0.35, c.darkRgba);
    c.darkRgba[3] = 255;
    const SymmetryAxes& axes = symmetryAxes(params.symmetryMode);
    c.horizontalAxis = axes.horizontal;
    c.verticalAxis = axes.vertical;
    c.diagonalAxis1 = axes.diagonal1;
    c.diagonalAxis2 = axes.diagonal2;

    // The same angle every pixel: computing it once gives the same numbers.
    t.waffleCos = FastCos(c.waffleRotAngle);
    t.waffleSin = FastSin(c.waffleRotAngle);
    t.amplitudeSquared = params.amplitude * params.amplitude;
    fn_ = PatternFunctions::forID(params.equationID);
    t.fold = axes.fold;
    styleIndex_ = styleIndexOf(params.colorStyle);

    // Without swirl and bulge the position passes through unchanged, bit for bit, provided:
    // theta is then +-0, whose table look-ups give c == 1 and s == +-0 exactly; u, v, cx and cy
    // are finite and never -0.0 (u, v come out of u - floor(u) in [0, 1] or 1 - v, cx and cy are
    // sums of differences of those, and x - x is +0.0), so 1 * u - s * v, s * u + 1 * v and
    // u + 0 * FastSin(..) give u and v again. They are finite only while the inset leaves a
    // positive width and height to divide by.
    const double insetW = t.width - (c.bitmapInsetWidth + c.bitmapInsetWidth);
    const double insetH = t.height - (c.bitmapInsetHeight + c.bitmapInsetHeight);
    t.plainPosition = params.swirl == 0.0 && params.lensBulge == 0.0 && insetW > 0.0 &&
                      insetH > 0.0 && std::isfinite(insetW) && std::isfinite(insetH) &&
                      FastCos(0.0) == 1.0 && FastSin(0.0) == 0.0;
    span_ = kSpanKernels[(t.plainPosition ? kFoldKinds * kStyleKinds : 0) +
                         static_cast<size_t>(t.fold) * kStyleKinds + styleIndex_];
}

PatternInputs PixelPipeline::patternInputs(double px, double py) const {
    using Inputs = PatternInputs (*)(const PixelTerms&, double, double);
    static constexpr auto kInputs = []<size_t... kI>(std::index_sequence<kI...>) {
        return std::array<Inputs, 2 * kFoldKinds>{
            &inputsAt<(kI / kFoldKinds) != 0, Fold(kI % kFoldKinds)>...};
    }
    (std::make_index_sequence<2 * kFoldKinds>());
    const size_t i = (terms_.plainPosition ? kFoldKinds : 0) + static_cast<size_t>(terms_.fold);
    return kInputs[i](terms_, px, formulas::rowPosition(terms_, py));
}

std::pair<double, double> PixelPipeline::shapeValue(double f, double Wf, double px,
                                                    double py) const {
    using Shape = std::pair<double, double> (*)(const PixelTerms&, double, double, double, double);
    static constexpr auto kShapes = []<size_t... kI>(std::index_sequence<kI...>) {
        return std::array<Shape, kStyleKinds>{&shapeWith<styleOf(kI)>...};
    }
    (std::make_index_sequence<kStyleKinds>());
    return kShapes[styleIndex_](terms_, f, Wf, px, py);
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
    const RenderParams& p = terms_.params;
    const RenderConstants& c = terms_.constants;
    const double v = clamp01(va.first);
    uint8_t rgb[3];
    if (c.grayscale) {
        rgb[0] = rgb[1] = rgb[2] = byteOf(v);
    } else {
        switch (kStyle) {
            case ColoringStyle::Gradient:
            case ColoringStyle::Darken:
            case ColoringStyle::BandIt: {
                const double sat = 1.0 + v * (0.95 - 1.0);
                const double bri = v * 0.65 + 0.35;
                double hue;
                if constexpr (kStyle == ColoringStyle::Gradient) {
                    hue = p.lightHue * v + (1.0 - v) * p.darkHue;
                    if (!(hue < 1.0)) hue = hue - 1.0;
                    if (hue < 0.0) hue = hue + 1.0;
                } else if constexpr (kStyle == ColoringStyle::Darken) {
                    hue = p.lightHue;
                } else {
                    const int32_t n = static_cast<int32_t>(8.0 * v);
                    hue = (n % 2 == 0) ? p.lightHue : p.darkHue;
                }
                rgbBytes(hue, sat, bri, rgb);
                break;
            }
            case ColoringStyle::TwoColor:
            case ColoringStyle::FourColor: {
                const double M = kStyle == ColoringStyle::TwoColor ? 2.0 : 4.0;
                const int32_t n = static_cast<int32_t>(M * v);
                const double hx = v + p.lightHue;
                const double hue = hx - exactFloor(hx);
                if (n % 2 == 0)
                    rgbBytes(hue, 0.95, 1.0, rgb);
                else
                    rgbBytes(hue, 1.0, 0.35, rgb);
                break;
            }
            default: {
                const uint8_t* col = v > 0.5 ? c.lightRgba : c.darkRgba;
                rgb[0] = col[0];
                rgb[1] = col[1];
                rgb[2] = col[2];
                break;
            }
        }
    }
    const uint8_t alpha = p.transparencyStyle == Transparency::Opaque ? 255 : byteOf(va.second);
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

template <bool kPlainPosition, Fold kFold, ColoringStyle kStyle>
void PixelPipeline::spanWith(uint8_t* out, uint64_t y, uint64_t x0, uint64_t count) const {
    const double py = static_cast<double>(y);
    const double v = formulas::rowPosition(terms_, py);
    // Whole numbers below 2^53 step exactly, so x is the serial walk's x at every column.
    double x = static_cast<double>(x0);
    for (uint64_t i = 0; i < count; ++i, x += 1.0) {
        const PatternInputs in = inputsAt<kPlainPosition, kFold>(terms_, x, v);
        const double f = fn_(in);
        const uint32_t value = pixelWith<kStyle>(shapeWith<kStyle>(terms_, f, in.Wf, x, py));
        uint8_t* p = out + 4 * i;
        p[0] = uint8_t(value);
        p[1] = uint8_t(value >> 8);
        p[2] = uint8_t(value >> 16);
        p[3] = uint8_t(value >> 24);
    }
}

}  // namespace mirevo
