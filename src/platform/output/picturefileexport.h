#pragma once
#include <atomic>
#include <functional>
#include <optional>

#include <QSize>
#include <QString>

#include "core/model/patternsettings.h"
#include "core/render/renderer.h"
#include "platform/output/graphpaperpainter.h"
#include "platform/output/imagefilewriter.h"
#include "platform/output/imagemetadata.h"
#include "platform/output/safefilewriter.h"

namespace mirevo {

// One picture file at any size the command line writes, made on whatever thread calls run():
// a PNG is rendered and deflated a band at a time (the same bytes as a whole-picture encode, in
// bounded memory), other formats need the bitmap whole and keep its size limit. cancel() may
// come from any thread; a cancelled or failed write leaves a file already at the path as it was.
//
//     PictureFileExport job(request);
//     worker: job.run([](int percent) { ... });     main thread: job.cancel();
class PictureFileExport {
public:
    static constexpr int kMaxBandedSide = 20000;
    // Band memory: enough rows for every core to deflate strips at once.
    static constexpr qsizetype kBandBytes = 16 * 1024 * 1024;

    struct Request {
        explicit Request(PatternSettings pattern) : settings(std::move(pattern)) {}
        PatternSettings settings;
        QSize size;
        bool grayscale = false;
        // Set up on the main thread (the painter's defaults live there); none draws no marks.
        std::optional<GraphPaperPainter> cropMarks;
        int dotsPerInch = 0;  // 0: the picture's own resolution
        QString path;
        ImageFileWriter::FileFormat format = ImageFileWriter::FileFormat::PNG;
        ImageMetadata metadata;
        qsizetype bandBytes = kBandBytes;
        int threads = 0;  // cores to render and deflate on; 0: all
        // For a caller with its own place for the bytes (standard output, a name Qt cannot
        // open); none: SafeFileWriter replaces the file at path.
        std::function<bool(const SafeFileWriter::Producer&)> destination;
    };
    enum class Outcome { Written, Cancelled, Failed, TooLarge, NoMemory };

    // The largest side a picture of this format can have.
    static int maxSide(ImageFileWriter::FileFormat format);

    explicit PictureFileExport(Request request) : request_(std::move(request)) {}

    // percent 0..100, from the thread that runs.
    Outcome run(const std::function<void(int percent)>& progress = {});
    void cancel();

private:
    bool writeBanded(const std::function<void(int)>& progress, bool& noMemory);
    bool writeWhole(const std::function<void(int)>& progress, bool& noMemory);
    bool deliver(const SafeFileWriter::Producer& produce) const;

    Request request_;
    Renderer renderer_;
    std::atomic<bool> cancelled_{false};
};

}  // namespace mirevo
