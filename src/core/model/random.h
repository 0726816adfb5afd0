#pragma once
#include <cstdint>
#include <string>

namespace mirevo {

// The application's one pseudo-random source: Park-Miller (16807, 2^31 - 1) plus one, seeded
// once from the clock. Process-wide, unguarded, used from the main thread.
namespace Random {
inline constexpr int kNumPeriods = 12;
extern const uint64_t kPeriodSeconds[kNumPeriods];

void SeedFromClockOnce();
void SeedFromClock();
void SetSeed(uint32_t seed);
uint32_t GetSeed();
uint32_t NextRandValue();
uint32_t NextRandValueModulo(uint32_t n);
double NextRandValueNormed();
double NextRandValueNormedBiased(double iBias);
uint64_t PeriodNumberNow(uint32_t periodIndex);
uint64_t SecondsLeftInPeriod(uint32_t periodIndex);
int32_t PercentLeftInPeriod(uint32_t periodIndex);
uint32_t NextRandValueForPeriod(uint32_t periodIndex);
void MarkPeriodTime();
bool PeriodChangedSinceMark(uint32_t periodIndex);
std::string GeneratorName();

// Seconds since 2001-01-01 00:00 UTC; replaceable so the period rules can be tested.
uint64_t NowSinceReferenceDate();
void SetClockForTesting(uint64_t (*nowSinceReferenceDate)());
}  // namespace Random

}  // namespace mirevo
