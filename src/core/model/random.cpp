/*
 * Keeps one 32-bit state that each draw overwrites and returns, then shapes that number into
 * remainders, fractions and biased fractions. A second group of functions cuts the time since the
 * reference date into periods picked by index, and can tie the state to the current period. The
 * state is shared by the whole process, so the order of calls decides which number a caller gets.
 */
#include "core/model/random.h"

#include <chrono>
#include <cmath>
#include <cstdio>

namespace mirevo {

namespace Random {
const uint64_t kPeriodSeconds[kNumPeriods] = {0,   1,   5,   10,   30,   60,
                                              120, 300, 600, 1800, 3600, 86400};
namespace {
uint32_t gState = 0;
bool gSeeded = false;
uint64_t gPeriodMark = 0;
uint64_t (*gClock)() = nullptr;

constexpr uint64_t kModulus = 2147483647u;
constexpr int64_t kUnixToReferenceDate = 978307200;  // 2001-01-01 00:00 UTC

double unixNow() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

uint64_t periodLength(uint32_t k) { return k < kNumPeriods ? kPeriodSeconds[k] : 0; }

// The product needs 64 bits because the state may be any 32-bit seed. The added 1 keeps the state
// off 0: from seed 0 the draws are 1, then 16808.
uint32_t advance() {
    const uint64_t p = static_cast<uint64_t>(gState) * 16807u;
    gState = static_cast<uint32_t>(p % kModulus + 1);
    return gState;
}
}  // namespace

uint64_t nowSinceReferenceDate() {
    if (gClock) return gClock();
    const double t = unixNow() - static_cast<double>(kUnixToReferenceDate);
    return t > 0 ? static_cast<uint64_t>(t) : 0;
}

void setClockForTesting(uint64_t (*nowSinceReferenceDate)()) { gClock = nowSinceReferenceDate; }

void seedFromClockOnce() {
    if (gSeeded) return;
    seedFromClock();
    gSeeded = true;
}

void seedFromClock() {
    const uint32_t s = static_cast<uint32_t>(static_cast<int64_t>(unixNow()));
    gState = (~s) * (1u << 15) + s + s * (1u << 28);
}

void setSeed(uint32_t seed) { gState = seed; }
uint32_t seed() { return gState; }
uint32_t next() { return advance(); }

uint32_t nextModulo(uint32_t n) {
    const uint32_t v = advance();
    return n == 0 ? 0 : v % n;
}

double nextNormed() {
    const double r = advance() / 2147483647.5;
    if (r > 1.0) std::fputs("!! Error: OmRand::NextRandValueNormed() result>1.0", stdout);
    return r;
}

// A positive bias pulls results toward 0, a negative one toward 1: a draw of 0.5 becomes about
// 0.016 at bias 1 (power 6) and about 0.81 at bias -1 (power 0.3). A bias outside -1..1 returns
// before drawing, so the state stays put.
double nextNormedBiased(double iBias) {
    if (std::fabs(iBias) > 1.0) {
        std::printf("!! Error: OmRand::NextRandValueNormedBiased() [%g]", iBias);
        return 0.0;
    }
    double r = nextNormed();
    if (iBias > 0.001)
        r = std::pow(r, 1.0 + 5.0 * iBias);
    else if (iBias < -0.001)
        r = std::pow(r, 1.0 + 0.7 * iBias);
    if (r > 1.0)
        std::printf("!! Error: OmRand::NextRandValueNormedBiased() [%g] result>1.0", iBias);
    return r;
}

uint64_t periodNumberNow(uint32_t k) {
    const uint64_t p = periodLength(k);
    return p == 0 ? 0 : nowSinceReferenceDate() / p;
}

uint64_t secondsLeftInPeriod(uint32_t k) {
    const uint64_t p = periodLength(k);
    // The index test keeps a zero length out of the modulo. With 60-second periods and a time of
    // 130, 50 seconds are left; on a boundary the full length is returned.
    if (k >= 1 && k <= 11) return p - nowSinceReferenceDate() % p;
    return p;
}

int32_t percentLeftInPeriod(uint32_t k) {
    if (k < 1 || k > 11) return 0;
    const uint64_t p = periodLength(k);
    const uint64_t pct = ((p - nowSinceReferenceDate() % p) * 100) / p;
    return static_cast<int32_t>(pct > 100 ? 100 : pct);
}

// A nonzero index discards the state and starts from the period number, so calls within one period
// return the same value.
uint32_t nextForPeriod(uint32_t k) {
    const uint32_t x = k != 0 ? static_cast<uint32_t>(periodNumberNow(k)) : gState;
    gState = static_cast<uint32_t>((static_cast<uint64_t>(x) * 16807u) % kModulus + 1);
    return gState;
}

void markPeriodTime() { gPeriodMark = nowSinceReferenceDate(); }

// Compares period numbers, not elapsed time: with 60-second periods, a mark at 59 counts as
// changed at 60.
bool periodChangedSinceMark(uint32_t k) {
    if (k == 0) return true;
    const uint64_t p = periodLength(k);
    const uint64_t marked = p == 0 ? 0 : gPeriodMark / p;
    return periodNumberNow(k) != marked;
}

std::string generatorName() {
    std::string name = "OmRand:";
    name += "Park-Miller";
    name += "<32>";
    return name;
}
}  // namespace Random

}  // namespace mirevo
