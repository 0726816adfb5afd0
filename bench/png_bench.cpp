// PNG encoding of a rendered 3000-pixel square: Qt's writer on one thread against the strip
// encoder on one thread and on every core, in pixels and output bytes per second.
#include <array>
#include <memory>

#include <benchmark/benchmark.h>
#include <tbb/info.h>
#include <tbb/task_arena.h>

#include "core/model/patterncatalogue.h"
#include "core/model/patternsettings.h"
#include "core/render/bitmap.h"
#include "core/render/renderer.h"
#include "platform/output/bitmapimage.h"
#include "platform/output/imagefilewriter.h"

using namespace mirevo;

namespace {
using Bytes = std::array<uint8_t, 18>;
// The two patterns differ only in their first two bytes, function and zoom, so a gap between their
// results comes from the picture content and not from the other settings.
const Bytes kTrig = {0, 3, 80, 0, 0, 2, 40, 180, 0, 40, 230, 0, 0, 0, 0, 0, 0, 0};
const Bytes kNoise = {49, 5, 80, 0, 0, 2, 40, 180, 0, 40, 230, 0, 0, 0, 0, 0, 0, 0};
constexpr uint64_t kSide = 3000;

enum class Path { Qt, Strips };

// Renders the pattern once before the loop, so only the encoding is timed. Both encoders get the
// same image and the same empty metadata.
void pngBench(benchmark::State& state, const Bytes& bytes, Path path) {
    const int threads = static_cast<int>(state.range(0));
    PatternSettings settings(std::make_shared<PatternCatalogue>());
    for (int i = 0; i < PatternSettings::kNumSettings; ++i)
        settings.setting(i)->setByteValue(bytes[i]);
    Renderer renderer;
    renderer.loadSettings(settings, false);
    Bitmap bitmap(kSide, kSide);
    renderer.render(bitmap);
    const QImage image = bitmapAsImage(bitmap);
    const ImageMetadata metadata;
    // Limits the parallel work started inside execute(): argument 1 gives one thread, 0 takes
    // TBB's default concurrency. The render above runs outside the arena and is not limited by it.
    tbb::task_arena arena(threads > 0 ? threads : tbb::info::default_concurrency());
    qsizetype fileBytes = 0;
    for (auto _ : state) {
        const auto png = arena.execute([&] {
            return path == Path::Qt ? ImageFileWriter::slowEncodedImage(
                                          image, ImageFileWriter::FileFormat::PNG, metadata)
                                    : ImageFileWriter::encodedImage(
                                          image, ImageFileWriter::FileFormat::PNG, metadata);
        });
        if (!png) state.SkipWithError("encode failed");
        // Replaced and not summed: the rate counter below multiplies by the iteration count
        // itself, so it needs the size of one file.
        fileBytes = png ? png->size() : 0;
        benchmark::DoNotOptimize(png);
    }
    // One iteration encodes 3000 x 3000 = 9,000,000 pixels; 4 iterations in 2 seconds give
    // 18,000,000 pixels/s.
    state.counters["pixels/s"] =
        benchmark::Counter(double(kSide * kSide), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["bytes/s"] =
        benchmark::Counter(double(fileBytes), benchmark::Counter::kIsIterationInvariantRate);
    // A plain value, not a rate, in decimal megabytes: 4,500,000 bytes show as 4.5.
    state.counters["file MB"] = double(fileBytes) / 1e6;
}

void qtThreads(benchmark::internal::Benchmark* b) {
    // Qt's writer is measured on one thread only, so there is no run with argument 0 here.
    b->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);
}
void stripThreads(benchmark::internal::Benchmark* b) {
    b->Arg(1)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);
}
}  // namespace

BENCHMARK_CAPTURE(pngBench, trigQt, kTrig, Path::Qt)->Apply(qtThreads);
BENCHMARK_CAPTURE(pngBench, trigStrips, kTrig, Path::Strips)->Apply(stripThreads);
BENCHMARK_CAPTURE(pngBench, noiseQt, kNoise, Path::Qt)->Apply(qtThreads);
BENCHMARK_CAPTURE(pngBench, noiseStrips, kNoise, Path::Strips)->Apply(stripThreads);
