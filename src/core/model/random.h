#pragma once
#include <cstdint>
#include <string>

namespace mirevo {

// The application's one pseudo-random source: Park-Miller (16807, 2^31 - 1) plus one, seeded
// once from the clock. Process-wide, unguarded, used from the main thread.
namespace Random {
inline constexpr int kNumPeriods = 12;
extern const uint64_t kPeriodSeconds[kNumPeriods];

void seedFromClockOnce();
void seedFromClock();
void setSeed(uint32_t seed);
uint32_t seed();
uint32_t next();
uint32_t nextModulo(uint32_t n);
double nextNormed();
double nextNormedBiased(double iBias);
uint64_t periodNumberNow(uint32_t periodIndex);
uint64_t secondsLeftInPeriod(uint32_t periodIndex);
int32_t percentLeftInPeriod(uint32_t periodIndex);
uint32_t nextForPeriod(uint32_t periodIndex);
void markPeriodTime();
bool periodChangedSinceMark(uint32_t periodIndex);
std::string generatorName();

// Seconds since 2001-01-01 00:00 UTC; replaceable so the period rules can be tested.
uint64_t nowSinceReferenceDate();
void setClockForTesting(uint64_t (*nowSinceReferenceDate)());
}  // namespace Random

}  // namespace mirevo
