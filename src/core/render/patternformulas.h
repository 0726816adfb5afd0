/*
 * Holds the pattern formulas as templates that turn one set of pixel inputs into one pattern
 * value. Short helpers hide whether a value is a double or a vector lane, and macros supply the
 * function header and unpack the inputs. The first group reads the prepared coordinates and ripple
 * terms directly; the volume functions derive their own terms through volTerms. The closing list
 * macro fixes the equation numbering, so a formula's place in it matters.
 */
#pragma once
#include <cmath>
#include <cstdint>
#include <type_traits>

#include "core/render/exactfloor.h"
#include "core/render/fasttrig.h"
#include "core/render/mathconstants.h"
#include "core/render/perlinnoise.h"

// The pattern formulas, written once for one pixel (double) and for a vector of pixels (a lane
// type whose operators and helpers are found by argument-dependent lookup). Every formula is in
// its order of evaluation: both instantiations perform the same IEEE operations on each pixel,
// and regrouping would change the pictures.
namespace mirevo::formulas {

// Goes through the interpolated table, so an angle too large for the look-up gives 0.0 instead of
// a sine.
inline double sn(double x) { return FastSin(x); }
inline double cs(double x) { return FastCos(x); }
// The fractional part of |a|, the whole part taken through an unsigned 64-bit number.
inline double fr(double a) {
    // Dropping the sign mirrors the sawtooth around zero: -1.25 gives 0.25, whereas frac gives
    // 0.75.
    const double m = std::fabs(a);
    return m - static_cast<double>(static_cast<uint64_t>(m));
}
inline double fl(double a) { return exactFloor(a); }
inline double frac(double a) { return a - exactFloor(a); }
// NaN fails the comparison and becomes 0.0.
inline double max0(double a) { return a > 0.0 ? a : 0.0; }
// Equal values keep the first argument.
inline double mx(double a, double b) { return b > a ? b : a; }
// Keeps the first argument on a tie, like mx, so swapping the arguments can change the sign of a
// zero.
inline double mn(double a, double b) { return b < a ? b : a; }
inline double sq(double a) { return std::sqrt(a); }
inline double ab(double a) { return std::fabs(a); }
inline double tr(double a) { return std::trunc(a); }
// Both values are computed before the choice, unlike with a bare ?:, which lets a lane version
// select per pixel.
inline double pick(bool c, double a, double b) { return c ? a : b; }
// Follows the pointer unchecked, so the inputs must carry a generator for the formulas that use
// noise.
inline double noise(const PerlinNoise* perlin, double x, double y, double z) {
    return perlin->noiseX(x, y, z);
}

// Takes the value type from the X member: double for PatternInputs, the lane type for a vector
// input.
template <class In>
using Lane = std::remove_cvref_t<decltype(In::X)>;

#define MIREVO_PF(name) \
    template <class In> \
    Lane<In> name(const In& in)
// The void casts silence warnings for inputs a formula does not use; a field missing here must be
// read through in.
#define MIREVO_USE_INPUTS                                                                      \
    const Lane<In> X = in.X, Y = in.Y, Xa = in.Xa, Ya = in.Ya, Ua = in.Ua, Va = in.Va;         \
    const Lane<In> RU = in.RU, RV = in.RV, RC = in.RC, K = in.K, D = in.D, E = in.E, S = in.S; \
    const Lane<In> Z = in.Z;                                                                   \
    (void)X, (void)Y, (void)Xa, (void)Ya, (void)Ua, (void)Va, (void)RU, (void)RV, (void)RC,    \
        (void)K, (void)D, (void)E, (void)S, (void)Z

// A wave of a wave: the inner sum becomes an angle for the outer sine. With every input 0 except Z
// and K at 1, the inner sum is 1, g is one full turn and the result is 0.5. K divides, so it must
// not be 0.
MIREVO_PF(lipfinity) {
    MIREVO_USE_INPUTS;
    const Lane<In> g =
        (cs(((Xa + RV) * Z) * 0.5) + sn(((Ya + RU) * Z) * 0.5)) * kTwoPi + (S / K) * 0.25;
    return sn(g) * 0.5 + 0.5;
}
// Two waves sum to -2..2, and the factor 0.25 with the offset 0.5 brings that to 0..1.
MIREVO_PF(tart) {
    MIREVO_USE_INPUTS;
    return (sn((Ya + RV) * Z) + sn((RU + Xa) * Z)) * 0.25 + 0.5;
}
// Not confined to 0..1: with S = 0 the sum of -2..2 gives about -0.17 to 1.17.
MIREVO_PF(waifstn) {
    MIREVO_USE_INPUTS;
    return (S + (sn((Ya + RU) * Z) + sn((Xa + RV) * Z))) / 3.0 + 0.5;
}
MIREVO_PF(riktascale) {
    MIREVO_USE_INPUTS;
    return (cs((Ya + S) * Z) + sn((Xa + S) * Z)) * 0.25 + 0.5;
}
// A product of two waves stays within -1..1, so the factor here is 0.5 where a sum needs 0.25.
MIREVO_PF(battlbulj) {
    MIREVO_USE_INPUTS;
    return sn((Ya + RV) * Z) * sn((RU + Xa) * Z) * 0.5 + 0.5;
}
MIREVO_PF(lipsx) {
    MIREVO_USE_INPUTS;
    return cs((Ya + RU) * Z) * sn((Xa + RV) * Z) * 0.5 + 0.5;
}
MIREVO_PF(weaveme) {
    MIREVO_USE_INPUTS;
    return sn((Ya + RC) * Z) * sn((Xa + RC) * Z) * 0.5 + 0.5;
}
MIREVO_PF(dizzgill) {
    MIREVO_USE_INPUTS;
    return (sn((Ya + RU) * Z) + sn((Xa + RV) * Z)) * 0.25 + 0.5;
}
// RU and RV stretch the coordinates instead of shifting them; the added 1.0 leaves a coordinate
// unchanged when its term is 0.
MIREVO_PF(fleurd) {
    MIREVO_USE_INPUTS;
    return (sn((Ya * (RU + 1.0)) * Z) + sn(((RV + 1.0) * Xa) * Z)) * 0.25 + 0.5;
}
MIREVO_PF(diagtrx) {
    MIREVO_USE_INPUTS;
    return (sn((Ya + RC) * Z) + sn((Xa + RC) * Z)) * 0.25 + 0.5;
}
// Z scales only the ripple terms here, not Xa + Ya.
MIREVO_PF(zagzig) {
    MIREVO_USE_INPUTS;
    return (cs(RV * Z + (Xa + Ya)) + sn(RU * Z + (Xa + Ya))) * 0.25 + 0.5;
}
// Averages two sawtooths: X = 0.3, Y = 0.05 and Z = 5 give fractions 0.5 and 0.25, so the result
// is 0.375.
MIREVO_PF(bauxwow) {
    MIREVO_USE_INPUTS;
    return (fr(X * Z) + fr(Y * Z)) * 0.5;
}
MIREVO_PF(syren) {
    MIREVO_USE_INPUTS;
    return mx(fr(RV + X * Z), fr(RU + Y * Z));
}
// The difference of two fractions lies between -1 and 1 and is moved to 0..1.
MIREVO_PF(dadabada) {
    MIREVO_USE_INPUTS;
    return (fr(RV + (X * X) * Z) - fr(RU + (Y * Y) * Z)) * 0.5 + 0.5;
}
MIREVO_PF(dadaisnt) {
    MIREVO_USE_INPUTS;
    return fr(RU + (Y * Y) * Z) * fr(RV + (X * Y) * Z);
}
MIREVO_PF(dadisgrate) {
    MIREVO_USE_INPUTS;
    return (fr(RV + X * Z) - fr(RU + (Y * Y) * Z)) * 0.5 + 0.5;
}
// Each fraction is turned into an angle of up to one turn; as fr drops the sign, negative
// arguments mirror positive ones.
MIREVO_PF(dadodad) {
    MIREVO_USE_INPUTS;
    const Lane<In> a = fr(X * Z + RV), b = fr(RU + (Y * Y) * Z);
    return (sn(b * kTwoPi) + cs(a * kTwoPi)) * 0.25 + 0.5;
}
// The sine advances half a turn per unit of g and the cosine a quarter turn, so the two beat
// against each other. K + 0.1 keeps g from vanishing when K is 0.
MIREVO_PF(momamom) {
    MIREVO_USE_INPUTS;
    const Lane<In> p = fr(RV + (X * X) * Z), q = fr(RU + (Y * Y) * Z);
    const Lane<In> g = (K + 0.1) * sq(p * p * Z + q * q * Z);
    return (sn((g * kFourPi) * 0.25) + cs((kTwoPi * g) * 0.25)) * 0.25 + 0.5;
}
// Both waves run along the same diagonal and differ only in their shift; the darker, lower one
// wins at each pixel.
MIREVO_PF(yarntango) {
    MIREVO_USE_INPUTS;
    const Lane<In> d = Xa - Ya;
    const Lane<In> a = sn(((RU + RU + d) * Z) * 0.5) * 0.5 + 0.5;
    const Lane<In> b = sn(((d - (RV + RV)) * Z) * 0.5) * 0.5 + 0.5;
    return mn(a, b);
}
// Uses both diagonals, Xa + Ya and Xa - Ya, so the waves cross instead of running in parallel.
MIREVO_PF(starbox) {
    MIREVO_USE_INPUTS;
    const Lane<In> a = sn(((RU + (Xa + Ya)) * Z) * 0.5) * 0.5 + 0.5;
    const Lane<In> b = sn((((Xa - Ya) + RV) * Z) * 0.5) * 0.5 + 0.5;
    return mn(a, b);
}
// The absolute value is needed because q may exceed p: p = 0.3 and q = 0.5 give -0.16, then 0.4,
// where the bare root would be NaN.
MIREVO_PF(sinehere) {
    MIREVO_USE_INPUTS;
    const Lane<In> p = fr(RV + Z * X), q = fr(X + Z * RU);
    return sq(ab(p * p - q * q));
}
// Works on the corner-based angles Ua and Va, so the pattern is not laid out from the centre.
MIREVO_PF(cobrella) {
    MIREVO_USE_INPUTS;
    return (sn((Va + RU) * Z) + sn((Ua + RU) * Z)) * 0.25 + 0.5;
}
MIREVO_PF(dysterbia) {
    MIREVO_USE_INPUTS;
    return (cs((Va + S) * Z) + sn((Ua + S) * Z)) * 0.25 + 0.5;
}
// S scales the waves instead of shifting them: 0 gives a flat 0.5, and the result stays within
// 0..1 only while S is between -0.5 and 0.5.
MIREVO_PF(guppypool) {
    MIREVO_USE_INPUTS;
    return (S * (sn((Va + RU) * Z) + sn((Ua + RU) * Z))) * 0.5 + 0.5;
}
// Squaring a coordinate makes the wave tighten with distance from the centre line. E enters the
// two terms with different weights.
MIREVO_PF(betemoire) {
    MIREVO_USE_INPUTS;
    return (sn(((8.0 * E + Xa * Xa) * Z) / kTwoPi) - cs(((Ya * Ya + E) * Z) / kTwoPi)) * 0.25 + 0.5;
}
MIREVO_PF(moireless) {
    MIREVO_USE_INPUTS;
    return (sn(((Ya * Ya + RV) * Z) / kTwoPi) + sn(((RU + Xa * Xa) * Z) / kTwoPi)) * 0.25 + 0.5;
}
// Adding the same sine twice gives it the full amplitude after the factor 0.25, so the result
// spans 0..1.
MIREVO_PF(costic) {
    MIREVO_USE_INPUTS;
    const Lane<In> g = ((Ya * Xa + S) * Z) / kTwoPi;
    return (sn(g) + sn(g)) * 0.25 + 0.5;
}
MIREVO_PF(klydescope) {
    MIREVO_USE_INPUTS;
    return (sn((((Ya * Ya) * 0.5 + S) * Z) / kTwoPi) + sn((((Xa * Xa) * 0.5 + S) * Z) / kTwoPi)) *
               0.25 +
           0.5;
}
MIREVO_PF(fourfarms) {
    MIREVO_USE_INPUTS;
    const Lane<In> h = (Ya * Xa) * 0.5;
    return cs(((h + RV) * Z) / kTwoPi) * sn(((RU + h) * Z) / kTwoPi) * 0.5 + 0.5;
}
// The S term is added after zooming, so Z changes the spacing but not the shift.
MIREVO_PF(diatron) {
    MIREVO_USE_INPUTS;
    const Lane<In> g = S * 8.0 + ((Ya * Xa) * Z) * 0.125;
    return (sn(g) + sn(g)) * 0.25 + 0.5;
}
MIREVO_PF(mknwaves) {
    MIREVO_USE_INPUTS;
    return sn((Xa + RV) * Z) * 0.5 + 0.5;
}
MIREVO_PF(ripcurl) {
    MIREVO_USE_INPUTS;
    return sn(((Xa + Ya) + RV) * Z) * 0.5 + 0.5;
}
MIREVO_PF(nospork) {
    MIREVO_USE_INPUTS;
    return cs(((Ya + S) * Z) / kPi) * 0.5 + 0.5;
}
MIREVO_PF(teebone) {
    MIREVO_USE_INPUTS;
    return cs(((RU + (Ya * Ya) / kTwoPi) * Z) / kPi) * sn((((Xa * Xa) / kTwoPi + RV) * Z) / kPi) *
               0.5 +
           0.5;
}
// Absolute values come before the minimum, the reverse of sqrzfred: for waves of -0.8 and 0.5 this
// gives 0.5, while sqrzfred gives 0.8.
MIREVO_PF(sqrzliza) {
    MIREVO_USE_INPUTS;
    return mn(ab(cs((((Xa + Ya) + RV) * Z) * 0.25)), ab(cs(((RU + (Xa - Ya)) * Z) * 0.25)));
}
MIREVO_PF(sqrzfred) {
    MIREVO_USE_INPUTS;
    return ab(mn(cs((((Xa + Ya) + RV) * Z) * 0.25), cs(((RU + (Xa - Ya)) * Z) * 0.25)));
}
MIREVO_PF(sqrzbarb) {
    MIREVO_USE_INPUTS;
    return mn(ab(cs(((Xa + RV) * Z) * 0.25)), ab(cs(((Ya + RU) * Z) * 0.25)));
}
MIREVO_PF(sqrzalot) {
    MIREVO_USE_INPUTS;
    return ab(mn(cs(((Xa + RV) * Z) * 0.5), cs(((Ya + RU) * Z) * 0.5)));
}
// Negative half-waves are cut to 0 first, so the result is 0 wherever either wave is negative.
MIREVO_PF(sqrzbob) {
    MIREVO_USE_INPUTS;
    return mn(max0(cs((((Xa + Ya) + RV) * Z) * 0.5)), max0(cs(((RU + (Xa - Ya)) * Z) * 0.5)));
}
// p1 and p2 are never negative, so taking the larger value also lifts p3 and p4 to at least 0.
MIREVO_PF(sqrznstarz) {
    MIREVO_USE_INPUTS;
    const Lane<In> p1 = max0(cs((((Xa + Ya) + RV) * Z) * 0.5));
    const Lane<In> p2 = max0(cs(((RU + (Xa - Ya)) * Z) * 0.5));
    const Lane<In> p3 = mx(cs(((RU + Xa) * Z) * 0.5), p1);
    const Lane<In> p4 = mx(cs(((Ya + RV) * Z) * 0.5), p2);
    return mn(p3, p4);
}
// Overlays rings, drawn from the distance to the centre, on a grid; the lowest of the three shows.
MIREVO_PF(sqrzrcl) {
    MIREVO_USE_INPUTS;
    const Lane<In> q1 = ab(sn((sq(Xa * Xa + Ya * Ya) * Z) * 0.5));
    const Lane<In> q2 = ab(cs(((RU + Xa) * Z) * 0.25));
    const Lane<In> q3 = ab(cs(((Ya + RV) * Z) * 0.25));
    return mn(mn(q2, q3), q1);
}
MIREVO_PF(sumoire) {
    MIREVO_USE_INPUTS;
    return sn((RU + sq(Xa * Xa + Ya * Ya) / kPi) * Z) * 0.5 + 0.5;
}
// Uses the floor-based fraction, so the sawtooth runs on across zero: a sum of -0.25 gives 0.75.
MIREVO_PF(duedate) {
    MIREVO_USE_INPUTS;
    return frac(S + (Y * X) * Z);
}
MIREVO_PF(twinpokes) {
    MIREVO_USE_INPUTS;
    return frac(D * (Y * Z) + 0.5);
}
// Z multiplies only the corner-based angles; the centred ones are added unscaled.
MIREVO_PF(dotsnice) {
    MIREVO_USE_INPUTS;
    return (sn((Ya + Va * Z) + RV) + sn(RU + (Ua * Z + Xa))) * 0.25 + 0.5;
}
MIREVO_PF(angdang) {
    MIREVO_USE_INPUTS;
    return (cs((Ya + Ua * Z) + RV) + sn(RU + (Va * Z + Xa))) * 0.25 + 0.5;
}
// Whole steps of 0.25 with the ends exchanged: a floor of 1 gives 0.75, 3 gives 1.25 and so 0.0,
// and -3 gives -0.25 and so 1.0.
MIREVO_PF(ihorus) {
    MIREVO_USE_INPUTS;
    const Lane<In> g = fl(D * (Y * Z)) * 0.25 + 0.5;
    return pick(g < 0.0, 1.0, pick(g > 1.0, 0.0, g));
}
// The root makes rings of even width, one per whole unit before the multiplication by a turn, with
// RU * RV shifting their phase.
MIREVO_PF(frdnand) {
    MIREVO_USE_INPUTS;
    const Lane<In> r = sq((Y * Y) * Z + (X * X) * Z) * kTwoPi;
    return cs(RU * RV + r) * 0.5 + 0.5;
}
MIREVO_PF(blistk) {
    MIREVO_USE_INPUTS;
    const Lane<In> r = sq((Y * Y) * Z + (X * X) * Z) * kTwoPi;
    return cs((S + S) + r) * 0.5 + 0.5;
}

// ---- volume functions -----------------------------------------------------------------------

template <class T>
struct VolTerms {
    T q, Xa, Ya, w, a, b, s, Z;
};
// The ripple step sets the frequency through q, while Z sets the amplitude through w. At X = 0
// with Z = 1 and step 0, q is 1, w is 0.25 and a is 0.25.
template <class T>
VolTerms<T> volTerms(T X, T Y, T Z, double rippleStep) {
    VolTerms<T> t;
    t.q = rippleStep * 0.5 + 1.0;
    t.Xa = X * kTwoPi;
    t.Ya = Y * kTwoPi;
    const T cx = cs(t.Xa * t.q), cy = cs(t.Ya * t.q), sx = sn(t.Xa * t.q);
    t.w = 0.125 * (1.0 + Z);
    t.a = t.w * cx;
    t.b = t.w * cy;
    t.s = sx * t.w;
    t.Z = Z;
    return t;
}
// Xa and Ya are derived again from X and Y here, so the prepared fields of the same name are not
// read.
#define MIREVO_USE_VOL                                                                \
    const VolTerms<Lane<In>> t = volTerms<Lane<In>>(in.X, in.Y, in.Z, in.rippleStep); \
    const Lane<In> q = t.q, Xa = t.Xa, Ya = t.Ya, w = t.w, a = t.a, b = t.b, s = t.s; \
    const Lane<In> Z = t.Z;                                                           \
    (void)q, (void)Xa, (void)Ya, (void)w, (void)a, (void)b, (void)s, (void)Z
#define MIREVO_NOISE(x, y, z) noise(in.perlin, (x), (y), (z))

// The noise value is returned unscaled, so its range is whatever noiseX gives.
MIREVO_PF(prloind) {
    MIREVO_USE_VOL;
    return MIREVO_NOISE(a, b, w * cs(Ya + Xa));
}
MIREVO_PF(prlesque) {
    MIREVO_USE_VOL;
    return MIREVO_NOISE(a - b, b, w * cs(Ya + Xa));
}
MIREVO_PF(prlneyes) {
    MIREVO_USE_VOL;
    return MIREVO_NOISE(a - b, b, w * cs(b * a));
}
MIREVO_PF(prlywhite) {
    MIREVO_USE_VOL;
    return MIREVO_NOISE(a, b, w * cs(b * a));
}
MIREVO_PF(prlout) {
    MIREVO_USE_VOL;
    return MIREVO_NOISE(a * a, b * b, w * cs(a + b));
}
MIREVO_PF(prloink) {
    MIREVO_USE_VOL;
    return MIREVO_NOISE(a + a, b + b, w * sn(q * sq(a * a + b * b)));
}
// Three waves sum to -3..3, hence the division by 6 before the offset.
MIREVO_PF(cribgrid) {
    MIREVO_USE_VOL;
    return (cs((a * kFourPi) * a) + sn((b * kFourPi) * b) + cs((kFourPi * s) * s)) / 6.0 + 0.5;
}
MIREVO_PF(ladya) {
    MIREVO_USE_VOL;
    return sn(((((Xa + Ya) + (a + b)) * kTwoPi) * Z) * 0.25) * 0.5 + 0.5;
}
// The roots of squares act as absolute values. With Z = 1, z1 is 2, so m is 0.35 of a turn and g
// starts from 0.55 of a turn. The long product must keep its left-to-right order.
MIREVO_PF(horisho) {
    MIREVO_USE_VOL;
    const Lane<In> z1 = 1.0 + Z;
    const Lane<In> m = ((5.0 + z1) / 20.0) * kTwoPi;
    const Lane<In> tt = sn((sq(s * s) + (sq(a * a) + sq(b * b))) * m);
    const Lane<In> g = ((z1 + 9.0) / 20.0) * kTwoPi * a * b * s * a * b * s;
    return cs(g) * tt * 0.5 + 0.5;
}
MIREVO_PF(diatrax) {
    MIREVO_USE_VOL;
    return cs((Ya + Xa) * q) * sn(a * a + b * b) * 0.5 + 0.5;
}
MIREVO_PF(diadotz) {
    MIREVO_USE_VOL;
    return cs(sq(Xa * Xa + Ya * Ya)) * sn((1.0 + Z) * (a * a + b * b)) * 0.5 + 0.5;
}
// e is the fraction of r, so the angle runs from 0 to just under 2 radians, not a full turn. The
// value falls from 1 to about 0.29 and jumps back at each whole r, which draws hard edges.
MIREVO_PF(hyprbowl) {
    MIREVO_USE_VOL;
    const Lane<In> r = sq(ab(Ya * Xa * q + b * a));
    const Lane<In> e = r - tr(r);
    return cs(e + e) * 0.5 + 0.5;
}
MIREVO_PF(runion) {
    MIREVO_USE_VOL;
    const Lane<In> r = sq(ab((Xa * Xa + Ya * Ya) * q + b * a));
    const Lane<In> e = r - tr(r);
    return cs(e + e) * 0.5 + 0.5;
}
// Same fraction and cosine steps as hyprbowl, but the coordinates are multiplied by the wave
// terms, and q acts only through those.
MIREVO_PF(wootnany) {
    MIREVO_USE_VOL;
    const Lane<In> r = sq(ab((Ya * b + Xa * a) + a * b));
    const Lane<In> e = r - tr(r);
    return cs(e + e) * 0.5 + 0.5;
}
// Doubling v cancels the earlier factor 0.5; no fraction is taken, so the bands have no hard
// edges.
MIREVO_PF(nualiens) {
    MIREVO_USE_VOL;
    const Lane<In> v = ((1.0 + Z) * ((b * Xa + Ya * a) + a * b)) * 0.5;
    return cs(v + v) * 0.5 + 0.5;
}

#undef MIREVO_NOISE
#undef MIREVO_USE_VOL
#undef MIREVO_USE_INPUTS
#undef MIREVO_PF

// The 64 formulas in equation-ID order, as a list a caller expands with its own instantiation.
#define MIREVO_PATTERN_FORMULAS(F)                                                                 \
    F(lipfinity), F(tart), F(waifstn), F(riktascale), F(battlbulj), F(lipsx), F(weaveme),          \
        F(dizzgill), F(fleurd), F(diagtrx), F(zagzig), F(bauxwow), F(syren), F(dadabada),          \
        F(dadaisnt), F(dadisgrate), F(dadodad), F(momamom), F(yarntango), F(starbox), F(sinehere), \
        F(cobrella), F(dysterbia), F(guppypool), F(betemoire), F(moireless), F(costic),            \
        F(klydescope), F(fourfarms), F(diatron), F(mknwaves), F(ripcurl), F(nospork), F(teebone),  \
        F(sqrzliza), F(sqrzfred), F(sqrzbarb), F(sqrzalot), F(sqrzbob), F(sqrznstarz), F(sqrzrcl), \
        F(sumoire), F(duedate), F(twinpokes), F(dotsnice), F(angdang), F(ihorus), F(frdnand),      \
        F(blistk), F(prloind), F(prlesque), F(prlneyes), F(prlywhite), F(prlout), F(prloink),      \
        F(cribgrid), F(ladya), F(horisho), F(diatrax), F(diadotz), F(hyprbowl), F(runion),         \
        F(wootnany), F(nualiens)

}  // namespace mirevo::formulas
