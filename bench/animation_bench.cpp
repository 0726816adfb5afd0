// The settings animation written as a file at 600²: rendering and encoding together, in frames
// and pixels per second, on one thread and on every core.
#include <array>
#include <memory>

#include <QString>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "core/model/patterncatalogue.h"
#include "core/model/patternsettings.h"
#include "platform/output/animationexporter.h"

using namespace mirevo;

namespace {
using Bytes = std::array<uint8_t, 18>;
// Entry i is the byte for setting(i), so the order is fixed and the array must cover
// PatternSettings::kNumSettings entries.
const Bytes kTrig = {0, 3, 80, 0, 0, 2, 40, 180, 0, 40, 230, 0, 0, 0, 0, 0, 0, 0};
constexpr int kSide = 600;
constexpr int kFrames = 16;

void animationBench(benchmark::State& state, AnimationFormat format) {
    // Checked before any setup: a format this build cannot write is reported as skipped, and the
    // timing loop is never entered.
    if (!AnimationExporter::canWrite(format)) {
        state.SkipWithError("this build cannot write the format");
        return;
    }
    PatternSettings settings(std::make_shared<PatternCatalogue>());
    for (int i = 0; i < PatternSettings::kNumSettings; ++i)
        settings.setting(i)->setByteValue(kTrig[size_t(i)]);
    AnimationExportOptions options;
    options.width = options.height = kSide;
    options.frames = kFrames;
    options.format = format;
    // The argument set in threads(): 1 for a single thread, 0 for every core.
    options.threads = int(state.range(0));
    QTemporaryDir dir;
    // Each iteration writes to this same path, so the folder never holds more than one loop file,
    // and it goes when dir is destroyed.
    const QString path = dir.path() + "/loop." + AnimationExporter::preferredSuffix(format);
    for (auto _ : state) {
        QString error;
        if (!AnimationExporter::exportAnimation(settings, options, path, {}, &error))
            state.SkipWithError(qPrintable(error));
    }
    // The value is the work of one iteration; the library multiplies it by the iterations and
    // divides by the time. With 16 frames, 10 iterations in 2 seconds give 80 frames/s.
    state.counters["frames/s"] =
        benchmark::Counter(double(kFrames), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["pixels/s"] = benchmark::Counter(double(kFrames) * kSide * kSide,
                                                    benchmark::Counter::kIsIterationInvariantRate);
}

void threads(benchmark::internal::Benchmark* b) {
    // Wall time is needed because the main thread's CPU time would leave out the work done on
    // other threads.
    b->Arg(1)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);
}
}  // namespace

BENCHMARK_CAPTURE(animationBench, apng, AnimationFormat::APNG)->Apply(threads);
BENCHMARK_CAPTURE(animationBench, webp, AnimationFormat::WebP)->Apply(threads);
