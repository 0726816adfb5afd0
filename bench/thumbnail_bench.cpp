// A 128-pixel thumbnail: one sample a pixel against the 4 x 4 supersampled one, in thumbnail
// pixels per second, and the averaging alone in large pixels per second.
#include <array>
#include <memory>

#include <benchmark/benchmark.h>

#include "core/model/patterncatalogue.h"
#include "core/model/patternsettings.h"
#include "core/render/bitmap.h"
#include "core/render/renderer.h"
#include "core/render/supersampler.h"

using namespace mirevo;

namespace {
constexpr int kSide = 128;
// One byte per setting, by setting index: loadFine() passes entry i to setting(i), so the order
// must follow the settings' numbering and kNumSettings must not exceed 18.
const std::array<uint8_t, 18> kFine = {20, 15, 255, 128, 0, 15, 200, 200, 2,
                                       40, 170, 0,   0,   0, 0,  0,   0,   0};

void loadFine(Renderer& driver) {
    PatternSettings settings(std::make_shared<PatternCatalogue>());
    for (int i = 0; i < PatternSettings::kNumSettings; ++i)
        settings.setting(i)->setByteValue(kFine[size_t(i)]);
    driver.loadSettings(settings, false);
}

void thumbnail(benchmark::State& state) {
    Renderer driver;
    loadFine(driver);
    const auto factor = static_cast<uint32_t>(state.range(0));
    Bitmap small(kSide, kSide);
    for (auto _ : state) benchmark::DoNotOptimize(Supersampler::render(driver, small, factor));
    // The small bitmap's 128 x 128 = 16384 pixels are counted whatever the factor, so the rates
    // for 1 and 4 compare directly as the cost of a finished thumbnail.
    state.counters["pixels/s"] =
        benchmark::Counter(double(kSide) * kSide, benchmark::Counter::kIsIterationInvariantRate);
}

// Renders nothing, so the time is the averaging alone. The large side is 4 * 128 = 512, and 512 x
// 512 = 262144 is the 16.0 * 128 * 128 counted below.
void averaging(benchmark::State& state) {
    Bitmap large(4 * kSide, 4 * kSide), small(kSide, kSide);
    for (auto _ : state) benchmark::DoNotOptimize(Supersampler::downsample(large, small, 4));
    state.counters["pixels/s"] = benchmark::Counter(
        16.0 * kSide * kSide, benchmark::Counter::kIsIterationInvariantRate);
}
}  // namespace

BENCHMARK(thumbnail)->Arg(1)->Arg(4)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(averaging)->Unit(benchmark::kMicrosecond);
