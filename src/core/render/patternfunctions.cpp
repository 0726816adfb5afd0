#include "core/render/patternfunctions.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "core/render/exactfloor.h"
#include "core/render/fasttrig.h"
#include "core/render/mathconstants.h"
#include "core/render/perlinnoise.h"

namespace mirevo {

// Every formula is written in its order of evaluation; regrouping would change the pictures.
namespace {

inline double sn(double x) { return FastSin(x); }
inline double cs(double x) { return FastCos(x); }
// The fractional part of |a|, the whole part taken through an unsigned 64-bit number.
inline double fr(double a) {
    const double m = std::fabs(a);
    return m - static_cast<double>(static_cast<uint64_t>(m));
}
inline double frac(double a) { return a - exactFloor(a); }
inline double max0(double a) { return a > 0.0 ? a : 0.0; }
// Equal values keep the first argument.
inline double mx(double a, double b) { return b > a ? b : a; }
inline double mn(double a, double b) { return b < a ? b : a; }

#define PF(name) double name(const PatternInputs& in)
#define USE_INPUTS                                                                           \
    const double X = in.X, Y = in.Y, Xa = in.Xa, Ya = in.Ya, Ua = in.Ua, Va = in.Va;         \
    const double RU = in.RU, RV = in.RV, RC = in.RC, K = in.K, D = in.D, E = in.E, S = in.S; \
    const double Z = in.Z;                                                                   \
    (void)X, (void)Y, (void)Xa, (void)Ya, (void)Ua, (void)Va, (void)RU, (void)RV, (void)RC,  \
        (void)K, (void)D, (void)E, (void)S, (void)Z

PF(lipfinity) {
    USE_INPUTS;
    const double g =
        (cs(((Xa + RV) * Z) * 0.5) + sn(((Ya + RU) * Z) * 0.5)) * kTwoPi + (S / K) * 0.25;
    return sn(g) * 0.5 + 0.5;
}
PF(tart) {
    USE_INPUTS;
    return (sn((Ya + RV) * Z) + sn((RU + Xa) * Z)) * 0.25 + 0.5;
}
PF(waifstn) {
    USE_INPUTS;
    return (S + (sn((Ya + RU) * Z) + sn((Xa + RV) * Z))) / 3.0 + 0.5;
}
PF(riktascale) {
    USE_INPUTS;
    return (cs((Ya + S) * Z) + sn((Xa + S) * Z)) * 0.25 + 0.5;
}
PF(battlbulj) {
    USE_INPUTS;
    return sn((Ya + RV) * Z) * sn((RU + Xa) * Z) * 0.5 + 0.5;
}
PF(lipsx) {
    USE_INPUTS;
    return cs((Ya + RU) * Z) * sn((Xa + RV) * Z) * 0.5 + 0.5;
}
PF(weaveme) {
    USE_INPUTS;
    return sn((Ya + RC) * Z) * sn((Xa + RC) * Z) * 0.5 + 0.5;
}
PF(dizzgill) {
    USE_INPUTS;
    return (sn((Ya + RU) * Z) + sn((Xa + RV) * Z)) * 0.25 + 0.5;
}
PF(fleurd) {
    USE_INPUTS;
    return (sn((Ya * (RU + 1.0)) * Z) + sn(((RV + 1.0) * Xa) * Z)) * 0.25 + 0.5;
}
PF(diagtrx) {
    USE_INPUTS;
    return (sn((Ya + RC) * Z) + sn((Xa + RC) * Z)) * 0.25 + 0.5;
}
PF(zagzig) {
    USE_INPUTS;
    return (cs(RV * Z + (Xa + Ya)) + sn(RU * Z + (Xa + Ya))) * 0.25 + 0.5;
}
PF(bauxwow) {
    USE_INPUTS;
    return (fr(X * Z) + fr(Y * Z)) * 0.5;
}
PF(syren) {
    USE_INPUTS;
    return mx(fr(RV + X * Z), fr(RU + Y * Z));
}
PF(dadabada) {
    USE_INPUTS;
    return (fr(RV + (X * X) * Z) - fr(RU + (Y * Y) * Z)) * 0.5 + 0.5;
}
PF(dadaisnt) {
    USE_INPUTS;
    return fr(RU + (Y * Y) * Z) * fr(RV + (X * Y) * Z);
}
PF(dadisgrate) {
    USE_INPUTS;
    return (fr(RV + X * Z) - fr(RU + (Y * Y) * Z)) * 0.5 + 0.5;
}
PF(dadodad) {
    USE_INPUTS;
    const double a = fr(X * Z + RV), b = fr(RU + (Y * Y) * Z);
    return (sn(b * kTwoPi) + cs(a * kTwoPi)) * 0.25 + 0.5;
}
PF(momamom) {
    USE_INPUTS;
    const double p = fr(RV + (X * X) * Z), q = fr(RU + (Y * Y) * Z);
    const double g = (K + 0.1) * std::sqrt(p * p * Z + q * q * Z);
    return (sn((g * kFourPi) * 0.25) + cs((kTwoPi * g) * 0.25)) * 0.25 + 0.5;
}
PF(yarntango) {
    USE_INPUTS;
    const double d = Xa - Ya;
    const double a = sn(((RU + RU + d) * Z) * 0.5) * 0.5 + 0.5;
    const double b = sn(((d - (RV + RV)) * Z) * 0.5) * 0.5 + 0.5;
    return mn(a, b);
}
PF(starbox) {
    USE_INPUTS;
    const double a = sn(((RU + (Xa + Ya)) * Z) * 0.5) * 0.5 + 0.5;
    const double b = sn((((Xa - Ya) + RV) * Z) * 0.5) * 0.5 + 0.5;
    return mn(a, b);
}
PF(sinehere) {
    USE_INPUTS;
    const double p = fr(RV + Z * X), q = fr(X + Z * RU);
    return std::sqrt(std::fabs(p * p - q * q));
}
PF(cobrella) {
    USE_INPUTS;
    return (sn((Va + RU) * Z) + sn((Ua + RU) * Z)) * 0.25 + 0.5;
}
PF(dysterbia) {
    USE_INPUTS;
    return (cs((Va + S) * Z) + sn((Ua + S) * Z)) * 0.25 + 0.5;
}
PF(guppypool) {
    USE_INPUTS;
    return (S * (sn((Va + RU) * Z) + sn((Ua + RU) * Z))) * 0.5 + 0.5;
}
PF(betemoire) {
    USE_INPUTS;
    return (sn(((8.0 * E + Xa * Xa) * Z) / kTwoPi) - cs(((Ya * Ya + E) * Z) / kTwoPi)) * 0.25 + 0.5;
}
PF(moireless) {
    USE_INPUTS;
    return (sn(((Ya * Ya + RV) * Z) / kTwoPi) + sn(((RU + Xa * Xa) * Z) / kTwoPi)) * 0.25 + 0.5;
}
PF(costic) {
    USE_INPUTS;
    const double g = ((Ya * Xa + S) * Z) / kTwoPi;
    return (sn(g) + sn(g)) * 0.25 + 0.5;
}
PF(klydescope) {
    USE_INPUTS;
    return (sn((((Ya * Ya) * 0.5 + S) * Z) / kTwoPi) + sn((((Xa * Xa) * 0.5 + S) * Z) / kTwoPi)) *
               0.25 +
           0.5;
}
PF(fourfarms) {
    USE_INPUTS;
    const double h = (Ya * Xa) * 0.5;
    return cs(((h + RV) * Z) / kTwoPi) * sn(((RU + h) * Z) / kTwoPi) * 0.5 + 0.5;
}
PF(diatron) {
    USE_INPUTS;
    const double g = S * 8.0 + ((Ya * Xa) * Z) * 0.125;
    return (sn(g) + sn(g)) * 0.25 + 0.5;
}
PF(mknwaves) {
    USE_INPUTS;
    return sn((Xa + RV) * Z) * 0.5 + 0.5;
}
PF(ripcurl) {
    USE_INPUTS;
    return sn(((Xa + Ya) + RV) * Z) * 0.5 + 0.5;
}
PF(nospork) {
    USE_INPUTS;
    return cs(((Ya + S) * Z) / kPi) * 0.5 + 0.5;
}
PF(teebone) {
    USE_INPUTS;
    return cs(((RU + (Ya * Ya) / kTwoPi) * Z) / kPi) * sn((((Xa * Xa) / kTwoPi + RV) * Z) / kPi) *
               0.5 +
           0.5;
}
PF(sqrzliza) {
    USE_INPUTS;
    return mn(std::fabs(cs((((Xa + Ya) + RV) * Z) * 0.25)),
              std::fabs(cs(((RU + (Xa - Ya)) * Z) * 0.25)));
}
PF(sqrzfred) {
    USE_INPUTS;
    return std::fabs(mn(cs((((Xa + Ya) + RV) * Z) * 0.25), cs(((RU + (Xa - Ya)) * Z) * 0.25)));
}
PF(sqrzbarb) {
    USE_INPUTS;
    return mn(std::fabs(cs(((Xa + RV) * Z) * 0.25)), std::fabs(cs(((Ya + RU) * Z) * 0.25)));
}
PF(sqrzalot) {
    USE_INPUTS;
    return std::fabs(mn(cs(((Xa + RV) * Z) * 0.5), cs(((Ya + RU) * Z) * 0.5)));
}
PF(sqrzbob) {
    USE_INPUTS;
    return mn(max0(cs((((Xa + Ya) + RV) * Z) * 0.5)), max0(cs(((RU + (Xa - Ya)) * Z) * 0.5)));
}
PF(sqrznstarz) {
    USE_INPUTS;
    const double p1 = max0(cs((((Xa + Ya) + RV) * Z) * 0.5));
    const double p2 = max0(cs(((RU + (Xa - Ya)) * Z) * 0.5));
    const double p3 = mx(cs(((RU + Xa) * Z) * 0.5), p1);
    const double p4 = mx(cs(((Ya + RV) * Z) * 0.5), p2);
    return mn(p3, p4);
}
PF(sqrzrcl) {
    USE_INPUTS;
    const double q1 = std::fabs(sn((std::sqrt(Xa * Xa + Ya * Ya) * Z) * 0.5));
    const double q2 = std::fabs(cs(((RU + Xa) * Z) * 0.25));
    const double q3 = std::fabs(cs(((Ya + RV) * Z) * 0.25));
    return mn(mn(q2, q3), q1);
}
PF(sumoire) {
    USE_INPUTS;
    return sn((RU + std::sqrt(Xa * Xa + Ya * Ya) / kPi) * Z) * 0.5 + 0.5;
}
PF(duedate) {
    USE_INPUTS;
    return frac(S + (Y * X) * Z);
}
PF(twinpokes) {
    USE_INPUTS;
    return frac(D * (Y * Z) + 0.5);
}
PF(dotsnice) {
    USE_INPUTS;
    return (sn((Ya + Va * Z) + RV) + sn(RU + (Ua * Z + Xa))) * 0.25 + 0.5;
}
PF(angdang) {
    USE_INPUTS;
    return (cs((Ya + Ua * Z) + RV) + sn(RU + (Va * Z + Xa))) * 0.25 + 0.5;
}
PF(ihorus) {
    USE_INPUTS;
    const double g = exactFloor(D * (Y * Z)) * 0.25 + 0.5;
    if (g < 0.0) return 1.0;
    if (g > 1.0) return 0.0;
    return g;
}
PF(frdnand) {
    USE_INPUTS;
    const double r = std::sqrt((Y * Y) * Z + (X * X) * Z) * kTwoPi;
    return cs(RU * RV + r) * 0.5 + 0.5;
}
PF(blistk) {
    USE_INPUTS;
    const double r = std::sqrt((Y * Y) * Z + (X * X) * Z) * kTwoPi;
    return cs((S + S) + r) * 0.5 + 0.5;
}

// ---- volume functions -----------------------------------------------------------------------

struct VolTerms {
    double q, Xa, Ya, w, a, b, s, Z;
};
inline VolTerms volTerms(double X, double Y, double Z, double rippleStep) {
    VolTerms t;
    t.q = rippleStep * 0.5 + 1.0;
    t.Xa = X * kTwoPi;
    t.Ya = Y * kTwoPi;
    const double cx = cs(t.Xa * t.q), cy = cs(t.Ya * t.q), sx = sn(t.Xa * t.q);
    t.w = 0.125 * (1.0 + Z);
    t.a = t.w * cx;
    t.b = t.w * cy;
    t.s = sx * t.w;
    t.Z = Z;
    return t;
}
#define VF(name) double name(const PatternInputs& in)
#define USE_VOL                                                                     \
    const VolTerms t = volTerms(in.X, in.Y, in.Z, in.rippleStep);                   \
    const double q = t.q, Xa = t.Xa, Ya = t.Ya, w = t.w, a = t.a, b = t.b, s = t.s; \
    const double Z = t.Z;                                                           \
    (void)q, (void)Xa, (void)Ya, (void)w, (void)a, (void)b, (void)s, (void)Z
#define NOISE(x, y, z) in.perlin->noiseX((x), (y), (z))

VF(prloind) {
    USE_VOL;
    return NOISE(a, b, w * cs(Ya + Xa));
}
VF(prlesque) {
    USE_VOL;
    return NOISE(a - b, b, w * cs(Ya + Xa));
}
VF(prlneyes) {
    USE_VOL;
    return NOISE(a - b, b, w * cs(b * a));
}
VF(prlywhite) {
    USE_VOL;
    return NOISE(a, b, w * cs(b * a));
}
VF(prlout) {
    USE_VOL;
    return NOISE(a * a, b * b, w * cs(a + b));
}
VF(prloink) {
    USE_VOL;
    return NOISE(a + a, b + b, w * sn(q * std::sqrt(a * a + b * b)));
}
VF(cribgrid) {
    USE_VOL;
    return (cs((a * kFourPi) * a) + sn((b * kFourPi) * b) + cs((kFourPi * s) * s)) / 6.0 + 0.5;
}
VF(ladya) {
    USE_VOL;
    return sn(((((Xa + Ya) + (a + b)) * kTwoPi) * Z) * 0.25) * 0.5 + 0.5;
}
VF(horisho) {
    USE_VOL;
    const double z1 = 1.0 + Z;
    const double m = ((5.0 + z1) / 20.0) * kTwoPi;
    const double tt = sn((std::sqrt(s * s) + (std::sqrt(a * a) + std::sqrt(b * b))) * m);
    const double g = ((z1 + 9.0) / 20.0) * kTwoPi * a * b * s * a * b * s;
    return cs(g) * tt * 0.5 + 0.5;
}
VF(diatrax) {
    USE_VOL;
    return cs((Ya + Xa) * q) * sn(a * a + b * b) * 0.5 + 0.5;
}
VF(diadotz) {
    USE_VOL;
    return cs(std::sqrt(Xa * Xa + Ya * Ya)) * sn((1.0 + Z) * (a * a + b * b)) * 0.5 + 0.5;
}
VF(hyprbowl) {
    USE_VOL;
    const double r = std::sqrt(std::fabs(Ya * Xa * q + b * a));
    const double e = r - std::trunc(r);
    return cs(e + e) * 0.5 + 0.5;
}
VF(runion) {
    USE_VOL;
    const double r = std::sqrt(std::fabs((Xa * Xa + Ya * Ya) * q + b * a));
    const double e = r - std::trunc(r);
    return cs(e + e) * 0.5 + 0.5;
}
VF(wootnany) {
    USE_VOL;
    const double r = std::sqrt(std::fabs((Ya * b + Xa * a) + a * b));
    const double e = r - std::trunc(r);
    return cs(e + e) * 0.5 + 0.5;
}
VF(nualiens) {
    USE_VOL;
    const double v = ((1.0 + Z) * ((b * Xa + Ya * a) + a * b)) * 0.5;
    return cs(v + v) * 0.5 + 0.5;
}

double unknownEquation(const PatternInputs&) { return 0.0; }

constexpr std::array<PatternFunction, PatternFunctions::kCount> kTable = {
    lipfinity, tart,      waifstn,   riktascale, battlbulj, lipsx,    weaveme,   dizzgill,
    fleurd,    diagtrx,   zagzig,    bauxwow,    syren,     dadabada, dadaisnt,  dadisgrate,
    dadodad,   momamom,   yarntango, starbox,    sinehere,  cobrella, dysterbia, guppypool,
    betemoire, moireless, costic,    klydescope, fourfarms, diatron,  mknwaves,  ripcurl,
    nospork,   teebone,   sqrzliza,  sqrzfred,   sqrzbarb,  sqrzalot, sqrzbob,   sqrznstarz,
    sqrzrcl,   sumoire,   duedate,   twinpokes,  dotsnice,  angdang,  ihorus,    frdnand,
    blistk,    prloind,   prlesque,  prlneyes,   prlywhite, prlout,   prloink,   cribgrid,
    ladya,     horisho,   diatrax,   diadotz,    hyprbowl,  runion,   wootnany,  nualiens,
};
}  // namespace

PatternFunction PatternFunctions::forID(int32_t equationID) {
    return isKnownID(equationID) ? kTable[static_cast<uint32_t>(equationID)] : unknownEquation;
}

double PatternFunctions::volumeValue(double XN, double YN, double scale, int32_t equationID,
                                     uint64_t rippleStep, const PerlinNoise& perlin) {
    if (static_cast<uint32_t>(equationID) - 49u >= 15u) {
        std::fputs("awry!\n", stderr);
        return 0.0;
    }
    PatternInputs in;
    in.X = XN;
    in.Y = YN;
    in.Z = scale;
    in.rippleStep = static_cast<double>(rippleStep);
    in.perlin = &perlin;
    return kTable[static_cast<uint32_t>(equationID)](in);
}

}  // namespace mirevo
