// The vector kernels: this file is compiled once per instruction set (Highway's foreach_target
// includes it again for each), and the best one the machine runs is chosen at run time.
//
// Exactness: every lane performs the scalar walk's IEEE operations in its order (no fused
// multiply-add, no approximations), comparisons and branches become selects with the same
// outcome, and table look-ups are gathers of the same entries. Pixels whose inputs are out of
// the ordinary (huge or not a number) take the scalar pattern function, lane by lane.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "core/render/pixelkernel.cpp"
// Highway's debug checks call into its library, which is not linked (see CMakeLists.txt).
#ifndef HWY_IS_DEBUG_BUILD
#define HWY_IS_DEBUG_BUILD 0
#endif
// SVE's vectors have no size, so they cannot be members of the lane type; on 64-bit ARM the
// vector kernel is NEON's (two double lanes).
#ifndef HWY_DISABLED_TARGETS
#define HWY_DISABLED_TARGETS (HWY_SVE | HWY_SVE2 | HWY_SVE_256 | HWY_SVE2_128)
#endif
#include "core/render/pixelkernel.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <type_traits>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif
#include <hwy/foreach_target.h>  // must come before highway.h
#include <hwy/highway.h>

#include "core/render/exactfloor.h"
#include "core/render/fasttrig.h"
#include "core/render/mathconstants.h"
#include "core/render/perlinnoise.h"
#include "core/render/pixelpipeline.h"
#include "core/render/pixelterms.h"

#ifndef MIREVO_PIXELKERNEL_SHARED
#define MIREVO_PIXELKERNEL_SHARED
namespace mirevo {

struct PixelKernelAccess {
    static const PixelTerms& terms(const PixelPipeline& p) { return p.terms_; }
    static PatternFunction function(const PixelPipeline& p) { return p.fn_; }
    static ColoringStyle style(const PixelPipeline& p) {
        return static_cast<ColoringStyle>(p.styleIndex_);
    }
    static void scalarSpan(const PixelPipeline& p, uint8_t* out, uint64_t y, uint64_t x0,
                           uint64_t count) {
        (p.*p.span_)(out, y, x0, count);
    }
};

}  // namespace mirevo
#endif

HWY_BEFORE_NAMESPACE();
namespace mirevo {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

using D = hn::ScalableTag<double>;
using DI = hn::RebindToSigned<D>;
using VD = hn::Vec<D>;
using MD = hn::Mask<D>;
constexpr size_t kMaxLanes = HWY_LANES(double);

// A vector of doubles with the scalar operators, so the shared formulas read as they do for one
// pixel; a double operand is broadcast first, which changes no value.
struct Vec {
    VD v;
    Vec() = default;
    Vec(VD x) : v(x) {}
    Vec(double c) : v(hn::Set(D(), c)) {}
};
struct Msk {
    MD m;
};

HWY_INLINE Vec operator+(Vec a, Vec b) { return hn::Add(a.v, b.v); }
HWY_INLINE Vec operator-(Vec a, Vec b) { return hn::Sub(a.v, b.v); }
HWY_INLINE Vec operator*(Vec a, Vec b) { return hn::Mul(a.v, b.v); }
HWY_INLINE Vec operator/(Vec a, Vec b) { return hn::Div(a.v, b.v); }
HWY_INLINE Msk operator<(Vec a, Vec b) { return {a.v < b.v}; }
HWY_INLINE Msk operator>(Vec a, Vec b) { return {a.v > b.v}; }
HWY_INLINE Msk operator<=(Vec a, Vec b) { return {a.v <= b.v}; }
HWY_INLINE Msk operator>=(Vec a, Vec b) { return {a.v >= b.v}; }
HWY_INLINE Msk operator||(Msk a, Msk b) { return {hn::Or(a.m, b.m)}; }
HWY_INLINE Msk operator&&(Msk a, Msk b) { return {hn::And(a.m, b.m)}; }
HWY_INLINE Msk operator!(Msk a) { return {hn::Not(a.m)}; }

HWY_INLINE Vec pick(Msk c, Vec a, Vec b) { return hn::IfThenElse(c.m, a.v, b.v); }
HWY_INLINE Vec mx(Vec a, Vec b) { return pick(b > a, b, a); }
HWY_INLINE Vec mn(Vec a, Vec b) { return pick(b < a, b, a); }
HWY_INLINE Vec max0(Vec a) { return pick(a > 0.0, a, 0.0); }
HWY_INLINE Vec clamp01(Vec e) { return pick(e < 0.0, 0.0, pick(e > 1.0, 1.0, e)); }
HWY_INLINE Vec sqrtOf(Vec a) { return hn::Sqrt(a.v); }
HWY_INLINE Vec ab(Vec a) { return hn::Abs(a.v); }
HWY_INLINE Vec tr(Vec a) { return hn::Trunc(a.v); }
// Floor is std::floor for every input, and so is exactFloor.
HWY_INLINE Vec fl(Vec a) { return hn::Floor(a.v); }
HWY_INLINE Vec floorFraction(Vec a) { return a - fl(a); }
// The scalar whole part goes through uint64_t, exact below 2^63; the span sends only tame
// inputs here, far below that.
HWY_INLINE Vec absFraction(Vec a) {
    const Vec m = ab(a);
    return m - tr(m);
}

// Whole numbers below 2^31 in magnitude, where % 2 and this test agree.
HWY_INLINE Msk odd(Vec whole) {
    const Vec rest = whole - tr(whole * 0.5) * 2.0;
    return !(rest >= 0.0 && rest <= 0.0);
}
HWY_INLINE Msk wholePartOdd(Vec a) { return odd(tr(a)); }

// Whole numbers 0 <= w < 2^52 as integers: w + 2^52 holds w in its low mantissa bits, exactly.
HWY_INLINE hn::Vec<DI> wholeBits(Vec w) {
    const DI di;
    const double kTwo52 = 4503599627370496.0;
    return hn::Sub(hn::BitCast(di, (w + kTwo52).v), hn::BitCast(di, hn::Set(D(), kTwo52)));
}

// fastTrigLookup, lane by lane. The whole part k is trunc(t) for t >= 0 and trunc(t - 1) below,
// + 0.0 making a -0.0 the +0.0 an integer converts to; t - k is then >= +0.0 but for t = -0.0,
// whose -0.0 the fabs here turns into +0.0: that lane's u, f and result are the same either way
// (f * table[1] is +-0.0 added to table[0]). Out-of-range lanes give 0.0 as there.
HWY_INLINE Vec trigLookup(const double* table, Vec x) {
    const D d;
    const Vec t = x / kTwoPi;
    const Msk positive = t >= 0.0;
    const Vec tm1 = t - 1.0;
    const Msk fits = (positive && t < 2147483648.0) || (!positive && tm1 > -2147483649.0);
    const Vec k = tr(pick(positive, t, tm1)) + 0.0;
    const Vec tt = ab(t - k);
    const Msk ok = fits && !(tt > 1.0);
    const Vec u = Vec(hn::IfThenElseZero(ok.m, tt.v)) * 511.0;
    const Vec whole = tr(u) + 0.0;
    const Vec f = u - whole;
    const auto index = wholeBits(whole);
    const Vec lo = hn::GatherIndex(d, table, index);
    const Vec hi = hn::GatherIndex(d, table + 1, index);
    const Vec r = (1.0 - f) * lo + f * hi;
    return hn::IfThenElseZero(ok.m, r.v);
}
HWY_INLINE Vec sn(Vec x) { return trigLookup(fastTrigTables().sinTable, x); }
HWY_INLINE Vec cs(Vec x) { return trigLookup(fastTrigTables().cosTable, x); }

// Whole numbers |w| < 2^51 as integers: w + 1.5 * 2^52 holds w in its low mantissa bits.
HWY_INLINE hn::Vec<DI> signedWholeBits(Vec w) {
    const DI di;
    const double kBias = 6755399441055744.0;
    return hn::Sub(hn::BitCast(di, (w + kBias).v), hn::BitCast(di, hn::Set(D(), kBias)));
}

HWY_INLINE Vec fade(Vec t) { return (((t * 6.0 - 15.0) * t) + 10.0) * (t * t * t); }
HWY_INLINE Vec lerp(Vec t, Vec a, Vec b) { return a + t * (b - a); }
HWY_INLINE Vec grad(hn::Vec<DI> hash, Vec x, Vec y, Vec z) {
    const D d;
    const DI di;
    const auto h = hn::And(hash, hn::Set(di, 15));
    const auto is = [&](int64_t k) { return Msk{hn::RebindMask(d, h == hn::Set(di, k))}; };
    const Msk below8{hn::RebindMask(d, h < hn::Set(di, 8))};
    const Msk below4{hn::RebindMask(d, h < hn::Set(di, 4))};
    const Vec a = pick(below8, x, y);
    const Vec b = pick(below4, y, pick(is(12) || is(14), x, z));
    const Msk even{hn::RebindMask(d, hn::And(h, hn::Set(di, 1)) == hn::Zero(di))};
    const Msk low2{hn::RebindMask(d, hn::And(h, hn::Set(di, 2)) == hn::Zero(di))};
    return pick(even, a, Vec(hn::Neg(a.v))) + pick(low2, b, Vec(hn::Neg(b.v)));
}

// PerlinNoise::noiseX per lane, the permutation gathered. Cells come from floors below 2^40 in
// magnitude (the span's inputs keep them far smaller); other lanes go through the scalar code.
HWY_NOINLINE Vec noise(const PerlinNoise* perlin, Vec x, Vec y, Vec z) {
    const D d;
    const DI di;
    const double kLimit = 1099511627776.0;
    if (!hn::AllTrue(d, (ab(x) < kLimit && ab(y) < kLimit && ab(z) < kLimit).m)) {
        HWY_ALIGN double xs[kMaxLanes], ys[kMaxLanes], zs[kMaxLanes], out[kMaxLanes];
        hn::Store(x.v, d, xs);
        hn::Store(y.v, d, ys);
        hn::Store(z.v, d, zs);
        for (size_t i = 0; i < hn::Lanes(d); ++i) out[i] = perlin->noiseX(xs[i], ys[i], zs[i]);
        return hn::Load(d, out);
    }
    const int64_t* p = perlin->widePermutation().data();
    const auto cell = [&](Vec whole) { return hn::And(signedWholeBits(whole), hn::Set(di, 255)); };
    const auto at = [&](hn::Vec<DI> i) { return hn::GatherIndex(di, p, i); };
    const auto one = hn::Set(di, 1);
    const Vec fx = fl(x), fy = fl(y), fz = fl(z);
    const auto X = cell(fx), Y = cell(fy), Z = cell(fz);
    x = x - fx;
    y = y - fy;
    z = z - fz;
    const Vec u = fade(x), v = fade(y), w = fade(z);
    const auto A = hn::Add(at(X), Y), AA = hn::Add(at(A), Z), AB = hn::Add(at(hn::Add(A, one)), Z);
    const auto B = hn::Add(at(hn::Add(X, one)), Y), BA = hn::Add(at(B), Z),
               BB = hn::Add(at(hn::Add(B, one)), Z);
    const Vec x1 = x - 1.0, y1 = y - 1.0, z1 = z - 1.0;
    const Vec n = lerp(
        w,
        lerp(v, lerp(u, grad(at(AA), x, y, z), grad(at(BA), x1, y, z)),
             lerp(u, grad(at(AB), x, y1, z), grad(at(BB), x1, y1, z))),
        lerp(v,
             lerp(u, grad(at(hn::Add(AA, one)), x, y, z1), grad(at(hn::Add(BA, one)), x1, y, z1)),
             lerp(u, grad(at(hn::Add(AB, one)), x, y1, z1),
                  grad(at(hn::Add(BB, one)), x1, y1, z1))));
    const Vec core = (n + 1.0) * 0.5;
    return ((core - 0.5) + (core - 0.5)) + 0.5;
}

struct VecInputs {
    Vec X, Y, Xa, Ya, U, V, Ua, Va, K, RU, RV, RC, D, E, S, Z, Wf;
    double rippleStep;
    const PerlinNoise* perlin;
};

namespace formulas {
#include "core/render/lanehelpers.inc"
#include "core/render/patternformulas.inc"
#include "core/render/pixelsteps.inc"
}  // namespace formulas

using VecFormula = Vec (*)(const VecInputs&);
#define MIREVO_VECTOR_FORMULA(name) &formulas::name<VecInputs>
const VecFormula kVecFormulas[] = {MIREVO_PATTERN_FORMULAS(MIREVO_VECTOR_FORMULA)};
#undef MIREVO_VECTOR_FORMULA

// Within these bounds every formula's vector helpers equal the scalar ones exactly; NaN fails.
HWY_INLINE bool tame(const VecInputs& in) {
    const double kLimit = 1.0e6;
    const Msk ok = ab(in.X) < kLimit && ab(in.Y) < kLimit && ab(in.U) < kLimit && ab(in.V) < kLimit;
    return hn::AllTrue(D(), ok.m);
}

// The pattern value, by the scalar function lane by lane where the vector one does not apply.
HWY_NOINLINE Vec laneByLane(PatternFunction fn, const VecInputs& in) {
    const D d;
    HWY_ALIGN double lanes[17][kMaxLanes];
    const Vec* fields[17] = {&in.X,  &in.Y,  &in.Xa, &in.Ya, &in.U, &in.V, &in.Ua, &in.Va, &in.K,
                             &in.RU, &in.RV, &in.RC, &in.D,  &in.E, &in.S, &in.Z,  &in.Wf};
    for (size_t k = 0; k < 17; ++k) hn::Store(fields[k]->v, d, lanes[k]);
    HWY_ALIGN double out[kMaxLanes];
    for (size_t i = 0; i < hn::Lanes(d); ++i) {
        PatternInputs one;
        double* members[17] = {&one.X,  &one.Y,  &one.Xa, &one.Ya, &one.U,  &one.V,
                               &one.Ua, &one.Va, &one.K,  &one.RU, &one.RV, &one.RC,
                               &one.D,  &one.E,  &one.S,  &one.Z,  &one.Wf};
        for (size_t k = 0; k < 17; ++k) *members[k] = lanes[k][i];
        one.rippleStep = in.rippleStep;
        one.perlin = in.perlin;
        out[i] = fn(one);
    }
    return hn::Load(d, out);
}

using Shaped = formulas::ShapedValue<Vec>;

struct Rgb {
    Vec r, g, b;
};

// hsvToRgb and the byte cut of rgbBytes, per lane; every hue here is finite.
HWY_INLINE Rgb hsvBytes(Vec h, Vec s, Vec v) {
    h = pick(h < 0.0 || h >= 1.0, h - fl(h), h);
    Vec h6 = h * 6.0;
    h6 = pick(h6 >= 6.0, 0.0, h6);
    const Vec sector = tr(h6) + 0.0;
    const Vec f = h6 - sector;
    const Vec p = v * (1.0 - s);
    const Vec q = v * (1.0 - s * f);
    const Vec t = v * (1.0 - s * (1.0 - f));
    const auto is = [&](double k) { return sector >= k && sector <= k; };
    const Msk s0 = is(0.0), s1 = is(1.0), s2 = is(2.0), s3 = is(3.0), s4 = is(4.0);
    // Sector by sector: {v,t,p} {q,v,p} {p,v,t} {p,q,v} {t,p,v}, else {v,p,q}.
    const Vec r = pick(s0, v, pick(s1, q, pick(s2 || s3, p, pick(s4, t, v))));
    const Vec g = pick(s0, t, pick(s1 || s2, v, pick(s3, q, p)));
    const Vec b = pick(s0 || s1, p, pick(s2, t, pick(s3 || s4, v, q)));
    return {tr(r * 255.0), tr(g * 255.0), tr(b * 255.0)};
}

// PixelPipeline::pixelWith: the colour bytes and alpha, premultiplied as
// Bitmap::premultipliedPixel does (exact in doubles: every product is a whole number below 2^53
// and the shift a division by a power of two), written R, G, B, A.
HWY_INLINE void writePixels(const PixelTerms& t, ColoringStyle style, Shaped va, uint8_t* out) {
    const RenderParams& p = t.params;
    const RenderConstants& c = t.constants;
    const auto even = [](Vec whole) { return !odd(whole); };
    const Vec v = clamp01(va.value);
    Rgb rgb;
    if (c.grayscale) {
        rgb.r = rgb.g = rgb.b = tr(v * 255.0);
    } else {
        switch (style) {
            case ColoringStyle::Gradient:
            case ColoringStyle::Darken:
            case ColoringStyle::BandIt: {
                const Vec sat = 1.0 + v * (0.95 - 1.0);
                const Vec bri = v * 0.65 + 0.35;
                Vec hue;
                if (style == ColoringStyle::Gradient) {
                    hue = p.lightHue * v + (1.0 - v) * p.darkHue;
                    hue = pick(!(hue < 1.0), hue - 1.0, hue);
                    hue = pick(hue < 0.0, hue + 1.0, hue);
                } else if (style == ColoringStyle::Darken) {
                    hue = p.lightHue;
                } else {
                    hue = pick(even(tr(8.0 * v)), p.lightHue, p.darkHue);
                }
                rgb = hsvBytes(hue, sat, bri);
                break;
            }
            case ColoringStyle::TwoColor:
            case ColoringStyle::FourColor: {
                const double M = style == ColoringStyle::TwoColor ? 2.0 : 4.0;
                const Msk light = even(tr(M * v));
                const Vec hx = v + p.lightHue;
                const Vec hue = hx - fl(hx);
                rgb = hsvBytes(hue, pick(light, 0.95, 1.0), pick(light, 1.0, 0.35));
                break;
            }
            default: {
                const Msk light = v > 0.5;
                rgb.r = pick(light, double(c.lightRgba[0]), double(c.darkRgba[0]));
                rgb.g = pick(light, double(c.lightRgba[1]), double(c.darkRgba[1]));
                rgb.b = pick(light, double(c.lightRgba[2]), double(c.darkRgba[2]));
                break;
            }
        }
    }
    const Vec alpha =
        p.transparencyStyle == Transparency::Opaque ? Vec(255.0) : tr(va.alpha * 255.0);
    const double kShift = 1.0 / 8388608.0;
    const Vec pr = fl(((rgb.r * alpha) * 32897.0) * kShift);
    const Vec pg = fl(((rgb.g * alpha) * 32897.0) * kShift);
    const Vec pb = fl(((rgb.b * alpha) * 32897.0) * kShift);
    // The packed pixel A << 24 | B << 16 | G << 8 | R, a whole number below 2^32.
    const Vec packed = ((pr + pg * 256.0) + pb * 65536.0) + alpha * 16777216.0;

    const hn::Rebind<uint32_t, D> du32;
    const auto pixels =
        hn::TruncateTo(du32, hn::BitCast(hn::RebindToUnsigned<D>(), wholeBits(packed)));
    if constexpr (std::endian::native == std::endian::little) {
        hn::StoreU(pixels, du32, reinterpret_cast<uint32_t*>(out));
    } else {
        HWY_ALIGN uint32_t values[kMaxLanes];
        hn::Store(pixels, du32, values);
        for (size_t i = 0; i < hn::Lanes(du32); ++i) {
            uint8_t* px = out + 4 * i;
            px[0] = uint8_t(values[i]);
            px[1] = uint8_t(values[i] >> 8);
            px[2] = uint8_t(values[i] >> 16);
            px[3] = uint8_t(values[i] >> 24);
        }
    }
}

// What every span of a render reads: its terms, the vector formula (none for an ID beyond the
// table) and the scalar one for lanes it cannot take.
struct SpanSetup {
    // A copy: the pixel stores might alias the pipeline's, and every vector would read it again.
    const PixelTerms terms;
    PatternFunction scalar;
    VecFormula formula;
    ColoringStyle style;

    explicit SpanSetup(const PixelPipeline& pipeline)
        : terms(PixelKernelAccess::terms(pipeline)),
          scalar(PixelKernelAccess::function(pipeline)),
          formula(nullptr),
          style(PixelKernelAccess::style(pipeline)) {
        const auto id = static_cast<uint32_t>(terms.params.equationID);
        if (id < std::size(kVecFormulas)) formula = kVecFormulas[id];
    }

    // Whole numbers below 2^53 are exact, so each lane's x is the serial walk's.
    HWY_INLINE Shaped shaped(Vec px, double v, double py, Vec* f = nullptr,
                             Vec* Wf = nullptr) const {
        const VecInputs in =
            formulas::patternInputsAt<VecInputs>(terms, terms.fold, terms.plainPosition, px, v);
        const Vec value = formula && tame(in) ? formula(in) : laneByLane(scalar, in);
        if (f) *f = value;
        if (Wf) *Wf = in.Wf;
        return formulas::shapeValueAt(terms, style, value, in.Wf, px, py);
    }
};

void RenderSpan(const PixelPipeline& pipeline, uint8_t* out, uint64_t y, uint64_t x0,
                uint64_t count) {
    const D d;
    const size_t N = hn::Lanes(d);
    const SpanSetup span(pipeline);
    const double py = static_cast<double>(y);
    const double v = formulas::rowPosition(span.terms, py);
    const Vec lane = hn::Iota(d, 0.0);
    uint64_t i = 0;
    for (; i + N <= count; i += N) {
        const Vec px = Vec(static_cast<double>(x0 + i)) + lane;
        writePixels(span.terms, span.style, span.shaped(px, v, py), out + 4 * i);
    }
    if (i < count) PixelKernelAccess::scalarSpan(pipeline, out + 4 * i, y, x0 + i, count - i);
}

// The doubles behind the bytes, for tests: f, Wf, and the shaped value and alpha per pixel.
void ValueSpan(const PixelPipeline& pipeline, double* out, uint64_t y, uint64_t x0,
               uint64_t count) {
    const D d;
    const size_t N = hn::Lanes(d);
    const SpanSetup span(pipeline);
    const double py = static_cast<double>(y);
    const double v = formulas::rowPosition(span.terms, py);
    const Vec lane = hn::Iota(d, 0.0);
    for (uint64_t i = 0; i + N <= count; i += N) {
        const Vec px = Vec(static_cast<double>(x0 + i)) + lane;
        Vec f, Wf;
        const Shaped va = span.shaped(px, v, py, &f, &Wf);
        HWY_ALIGN double lanes[4][kMaxLanes];
        hn::Store(f.v, d, lanes[0]);
        hn::Store(Wf.v, d, lanes[1]);
        hn::Store(va.value.v, d, lanes[2]);
        hn::Store(va.alpha.v, d, lanes[3]);
        for (size_t k = 0; k < N; ++k)
            for (size_t j = 0; j < 4; ++j) out[4 * (i + k) + j] = lanes[j][k];
    }
}

}  // namespace HWY_NAMESPACE
}  // namespace mirevo
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace mirevo {

namespace {
struct VectorTarget {
    int64_t target;
    PixelKernel::Span span;
    PixelKernel::Values values;
};

// The instructions Highway compiles each x86 target for, from CPUID and the state the system
// saves. The kernels use Highway's headers only: its library measures a timer while it loads,
// 7 ms of every process start.
bool runs(int64_t target) {
#if HWY_ARCH_X86 && (defined(__GNUC__) || defined(__clang__))
    unsigned a = 0, b = 0, c1 = 0, d = 0, b7 = 0, c7 = 0, cx = 0;
    if (!__get_cpuid(1, &a, &b, &c1, &d)) return target == HWY_STATIC_TARGET;
    if (__get_cpuid_max(0, nullptr) >= 7) __cpuid_count(7, 0, a, b7, c7, d);
    if (__get_cpuid_max(0x80000000u, nullptr) >= 0x80000001u)
        __get_cpuid(0x80000001u, &a, &b, &cx, &d);
    const auto bit = [](unsigned r, int i) { return ((r >> i) & 1u) != 0; };
    uint64_t saved = 0;
    if (bit(c1, 27)) {  // the system uses XSAVE: which register state it keeps
        unsigned lo = 0, hi = 0;
        __asm__ volatile("xgetbv" : "=a"(lo), "=d"(hi) : "c"(0));
        saved = (uint64_t(hi) << 32) | lo;
    }
    const bool ssse3 = bit(c1, 9);
    const bool sse4 = ssse3 && bit(c1, 19) && bit(c1, 20) && bit(c1, 1) && bit(c1, 25);
    const bool avx2 = sse4 && (saved & 0x6) == 0x6 && bit(c1, 28) && bit(c1, 12) && bit(c1, 29) &&
                      bit(b7, 3) && bit(b7, 5) && bit(b7, 8) && bit(cx, 5);
    const bool avx3 =
        avx2 && (saved & 0xE0) == 0xE0 && bit(b7, 16) && bit(b7, 17) && bit(b7, 30) && bit(b7, 31);
    switch (target) {
        case HWY_AVX3:
            return avx3;
        case HWY_AVX2:
            return avx2;
        case HWY_SSE4:
            return sse4;
        case HWY_SSSE3:
            return ssse3;
        default:
            return target == HWY_STATIC_TARGET;
    }
#else
    return target == HWY_STATIC_TARGET;
#endif
}

// Each target compiled into this file that this machine runs, best first; the fallback last.
const std::vector<VectorTarget>& vectorTargets() {
#define MIREVO_TARGET(name) \
    { HWY_##name, &N_##name::RenderSpan, &N_##name::ValueSpan }
    static const std::vector<VectorTarget> targets = [] {
        const VectorTarget compiled[] = {
#if HWY_TARGETS & HWY_AVX3
            MIREVO_TARGET(AVX3),
#endif
#if HWY_TARGETS & HWY_AVX2
            MIREVO_TARGET(AVX2),
#endif
#if HWY_TARGETS & HWY_SSE4
            MIREVO_TARGET(SSE4),
#endif
#if HWY_TARGETS & HWY_SSSE3
            MIREVO_TARGET(SSSE3),
#endif
#if HWY_TARGETS & HWY_NEON
            MIREVO_TARGET(NEON),
#endif
#if HWY_TARGETS & HWY_EMU128
            MIREVO_TARGET(EMU128),
#endif
#if HWY_TARGETS & HWY_SCALAR
            MIREVO_TARGET(SCALAR),
#endif
        };
        std::vector<VectorTarget> found;
        for (const VectorTarget& t : compiled)
            if (runs(t.target)) found.push_back(t);
        return found;
    }();
#undef MIREVO_TARGET
    return targets;
}

// Highway's one-lane fallback is also called SCALAR; "scalar" stays the row walk's name.
const char* targetName(int64_t target) {
    return target == HWY_SCALAR ? "ONE_LANE" : hwy::TargetName(target);
}

bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char ch) {
            return ch >= 'A' && ch <= 'Z' ? char(ch - 'A' + 'a') : ch;
        };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}
}  // namespace

PixelKernel PixelKernel::best() {
    const auto& targets = vectorTargets();
    // Below SSE4 Highway emulates rounding and gathers, slower than the scalar walk. NEON (no
    // gathers either) is chosen by name only until it is measured on ARM hardware.
    if (targets.empty() || !(targets.front().target & (HWY_AVX3 | HWY_AVX2 | HWY_SSE4)))
        return scalar();
    return PixelKernel(targets.front().span, targets.front().values,
                       targetName(targets.front().target));
}

std::optional<PixelKernel> PixelKernel::named(std::string_view name) {
    if (sameName(name, "scalar")) return scalar();
    if (sameName(name, "simd")) return best();
    for (const VectorTarget& t : vectorTargets())
        if (sameName(name, targetName(t.target)))
            return PixelKernel(t.span, t.values, targetName(t.target));
    return std::nullopt;
}

PixelKernel PixelKernel::fromEnvironment() {
    static const PixelKernel chosen = [] {
        const char* value = std::getenv("MIREVO_KERNEL");
        if (!value || !*value) return best();
        if (const std::optional<PixelKernel> k = named(value)) return *k;
        std::string known = "scalar, simd";
        for (const VectorTarget& t : vectorTargets())
            known += std::string(", ") + targetName(t.target);
        std::fprintf(stderr, "MIREVO_KERNEL=%s is not a kernel here (%s); using %s\n", value,
                     known.c_str(), best().name());
        return best();
    }();
    return chosen;
}

std::vector<PixelKernel> PixelKernel::all() {
    std::vector<PixelKernel> kernels{scalar()};
    for (const VectorTarget& t : vectorTargets())
        kernels.push_back(PixelKernel(t.span, t.values, targetName(t.target)));
    return kernels;
}

}  // namespace mirevo
#endif
