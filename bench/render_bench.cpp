// Whole renders, in pixels per second, on one thread and on every core.
#include <array>
#include <memory>

#include <benchmark/benchmark.h>

#include "core/model/patterncatalogue.h"
#include "core/model/patternsettings.h"
#include "core/render/bitmap.h"
#include "core/render/renderer.h"

using namespace mirevo;

namespace {
using Bytes = std::array<uint8_t, 18>;

// Function, zoom, amplitude, slice, waffle, ripple, lens, swirl, style, light, dark,
// transparency, symmetry, tile-up, crop, border inset, feathering, border shape.
const Bytes kTrig = {0, 3, 80, 0, 0, 2, 40, 180, 0, 40, 230, 0, 0, 0, 0, 0, 0, 0};
const Bytes kNoise = {49, 5, 80, 0, 0, 2, 40, 180, 0, 40, 230, 0, 0, 0, 0, 0, 0, 0};
const Bytes kWaffleBorder = {17, 3, 80, 60, 9, 2, 40, 180, 0, 40, 230, 1, 5, 1, 0, 128, 128, 2};
const Bytes kFourColour = {24, 3, 120, 30, 0, 2, 40, 180, 7, 40, 230, 0, 0, 0, 0, 0, 0, 0};

void renderBench(benchmark::State& state, const Bytes& bytes) {
    const uint64_t side = static_cast<uint64_t>(state.range(0));
    const int threads = static_cast<int>(state.range(1));
    PatternSettings settings(std::make_shared<PatternCatalogue>());
    for (int i = 0; i < PatternSettings::kNumSettings; ++i)
        settings.setting(i)->setByteValue(bytes[i]);
    Renderer driver;
    driver.setThreadCount(threads);
    driver.loadSettings(settings, false);
    Bitmap bitmap(side, side);
    for (auto _ : state) {
        driver.render(bitmap);
        benchmark::DoNotOptimize(bitmap.data());
        benchmark::ClobberMemory();
    }
    state.counters["pixels/s"] = benchmark::Counter(static_cast<double>(side * side),
                                                    benchmark::Counter::kIsIterationInvariantRate);
}

// Arguments: side in pixels, threads (0 = every core).
void sizes(benchmark::internal::Benchmark* b) {
    b->Args({600, 1})->Args({600, 0})->Args({2400, 1})->Args({2400, 0});
    b->UseRealTime()->Unit(benchmark::kMillisecond);
}
}  // namespace

BENCHMARK_CAPTURE(renderBench, trig, kTrig)->Apply(sizes);
BENCHMARK_CAPTURE(renderBench, noise, kNoise)->Apply(sizes);
BENCHMARK_CAPTURE(renderBench, waffleBorder, kWaffleBorder)->Apply(sizes);
BENCHMARK_CAPTURE(renderBench, fourColour, kFourColour)->Apply(sizes);
