// Render and PNG encode of a 3000-pixel square on every core: the whole bitmap then the encode,
// against bands of rows rendered and deflated in turn (the file collected in memory, or handed
// on as it is made, as the command line writes it), in pixels and file bytes per second.
#include <array>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "core/model/patterncatalogue.h"
#include "core/model/patternsettings.h"
#include "core/render/bitmap.h"
#include "core/render/renderer.h"
#include "platform/output/bitmapimage.h"
#include "platform/output/imagefilewriter.h"
#include "platform/output/pngencoder.h"

using namespace mirevo;

namespace {
const std::array<uint8_t, 18> kTrig = {0, 3, 80, 0, 0, 2, 40, 180, 0, 40, 230, 0, 0, 0, 0, 0, 0, 0};
constexpr uint64_t kSide = 3000;

enum class Way { Whole, Bands, Streamed };

void stripBench(benchmark::State& state, Way way) {
    const bool banded = way != Way::Whole;
    PatternSettings settings(std::make_shared<PatternCatalogue>());
    for (int i = 0; i < PatternSettings::kNumSettings; ++i)
        settings.setting(i)->setByteValue(kTrig[i]);
    Renderer renderer;
    renderer.loadSettings(settings, false);
    const ImageMetadata metadata;
    const auto slow = [&](const QImage& picture) {
        return ImageFileWriter::slowEncodedImage(picture, ImageFileWriter::FileFormat::PNG,
                                                 metadata);
    };
    const uint64_t rowBytes = 4 * kSide;
    const int bandRows = state.range(0) > 0 ? int(state.range(0))
                                            : PngEncoder::bandRows(QSize(kSide, kSide), 16 << 20);
    // Two bands: one is rendered while the other is deflated.
    const uint64_t bandBytes = (uint64_t(bandRows) + 1) * rowBytes;
    std::vector<uint8_t> bands(banded ? 2 * bandBytes : 0);
    int turn = 0;
    const auto bandAt = [&](int y0, int y1) {
        uint8_t* band = bands.data() + (turn ^= 1) * bandBytes;
        const Renderer::Region rows = {kSide, kSide, 0, uint64_t(y0), kSide, uint64_t(y1 - y0)};
        renderer.renderRegion(band, rowBytes, rows);
        return QImage(band, int(kSide), y1 - y0, qsizetype(rowBytes),
                      QImage::Format_RGBA8888_Premultiplied);
    };
    size_t fileBytes = 0;
    for (auto _ : state) {
        std::optional<QByteArray> png;
        if (way == Way::Streamed) {
            size_t written = 0;
            const bool ok = PngEncoder::writeBands(QSize(kSide, kSide), bandRows, bandAt, slow,
                                                   [&](const char* data, size_t size) {
                                                       benchmark::DoNotOptimize(data);
                                                       written += size;
                                                       return true;
                                                   });
            if (!ok) state.SkipWithError("encode failed");
            fileBytes = written;
            continue;
        }
        if (banded) {
            png = PngEncoder::encodedBands(QSize(kSide, kSide), bandRows, bandAt, slow);
        } else {
            Bitmap bitmap(kSide, kSide, Bitmap::Content::Unset);
            renderer.render(bitmap);
            png = ImageFileWriter::encodedImage(bitmapAsImage(bitmap),
                                                ImageFileWriter::FileFormat::PNG, metadata);
        }
        if (!png) state.SkipWithError("encode failed");
        fileBytes = png ? size_t(png->size()) : 0;
        benchmark::DoNotOptimize(png);
    }
    state.counters["pixels/s"] =
        benchmark::Counter(double(kSide * kSide), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["bytes/s"] =
        benchmark::Counter(double(fileBytes), benchmark::Counter::kIsIterationInvariantRate);
}
}  // namespace

// Argument: rows per band; 0 for the command line's (about 16 MiB in whole rounds of strips).
BENCHMARK_CAPTURE(stripBench, whole, Way::Whole)
    ->Arg(0)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(stripBench, streamed, Way::Streamed)
    ->Arg(0)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(stripBench, bands, Way::Bands)
    ->Arg(0)
    ->Arg(344)
    ->Arg(1376)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
