// The per-pixel path on one thread, by function group, with the swirl and bulge at rest (as in
// most patterns) and turning, in pixels per second: the scalar walk and each vector kernel this
// machine runs.
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "core/render/perlinnoise.h"
#include "core/render/pixelkernel.h"
#include "core/render/pixelpipeline.h"
#include "core/render/renderparams.h"

using namespace mirevo;

namespace {
constexpr uint64_t kSide = 600;

// The first and last ID of each group, and every ID between them rendered in turn.
struct Group {
    int first, last;
};
constexpr Group kTrigonometric = {0, 48};
constexpr Group kNoise = {49, 54};
constexpr Group kVolume = {55, 63};

// Plain: no fold, gradient colouring. Styled: a four-axis fold, four colours and a round border.
void kernelBench(benchmark::State& state, Group group, bool turning, bool styled,
                 PixelKernel kernel) {
    static const PerlinNoise noise(173);
    std::vector<PixelPipeline> pipelines;
    for (int id = group.first; id <= group.last; ++id) {
        RenderParams p;
        p.equationID = id;
        p.zoomStep = 3;
        p.amplitude = 0.3;
        p.rippleStep = 2;
        p.swirl = turning ? 0.4 : 0.0;
        p.lensBulge = turning ? 0.15 : 0.0;
        if (styled) {
            p.symmetryMode = Symmetry::FourAxis;
            p.colorStyle = ColoringStyle::FourColor;
            p.transparencyStyle = Transparency::LightRamp;
            p.borderInset = 0.8;
            p.borderFeathering = 0.5;
            p.borderShape = BorderShape::Circle;
        }
        pipelines.emplace_back(p, true, kSide, kSide, &noise, kernel);
    }
    std::vector<uint8_t> row(4 * kSide);
    uint64_t pixels = 0;
    for (auto _ : state) {
        for (const PixelPipeline& pipeline : pipelines)
            for (uint64_t y = 0; y < kSide; y += 8) {
                pipeline.renderSpan(row.data(), y, 0, kSide);
                pixels += kSide;
            }
        benchmark::DoNotOptimize(row.data());
        benchmark::ClobberMemory();
    }
    state.counters["pixels/s"] = benchmark::Counter(double(pixels), benchmark::Counter::kIsRate);
}

struct Case {
    const char* name;
    Group group;
    bool turning, styled;
};
constexpr Case kCases[] = {
    {"trigAtRest", kTrigonometric, false, false},
    {"trigTurning", kTrigonometric, true, false},
    {"noiseAtRest", kNoise, false, false},
    {"noiseTurning", kNoise, true, false},
    {"volumeAtRest", kVolume, false, false},
    {"volumeTurning", kVolume, true, false},
    {"trigStyledAtRest", kTrigonometric, false, true},
    {"trigStyledTurning", kTrigonometric, true, true},
};

// Registered at start-up: the kernels are known only when the program runs.
const bool kRegistered = [] {
    for (const Case& c : kCases)
        for (const PixelKernel& kernel : PixelKernel::all())
            benchmark::RegisterBenchmark(
                (std::string("kernelBench/") + c.name + "/" + kernel.name()).c_str(), kernelBench,
                c.group, c.turning, c.styled, kernel)
                ->Unit(benchmark::kMillisecond);
    return true;
}();
}  // namespace
