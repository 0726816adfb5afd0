/*
 * Exports a pattern's animation through a small pipeline between rendering and encoding.
 * exportAnimation checks the options, finds the real target, opens a temp file and makes the
 * format's writer. Worker threads of FrameQueue then render and prepare frames in a ring of slots,
 * while the calling thread takes them in order, adds them to the writer and gives the slots back.
 * The target is replaced only after the writer has finished successfully. The format questions are
 * answered mostly from one table.
 */
#include "core/render/threadsanitizer.h"

#ifndef MIREVO_THREAD_SANITIZER
// oneTBB first: it has a member named emit, which Qt defines as a macro.
#include <tbb/task_arena.h>
#endif

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <sys/stat.h>

#include "core/codes/patterncodes.h"
#include "core/model/patternsettings.h"
#include "core/render/bitmap.h"
#include "core/render/renderer.h"
#include "platform/output/animationexporter.h"
#include "platform/output/apngwriter.h"
#include "platform/output/bitmapimage.h"
#include "platform/output/videowritermodule.h"
#include "platform/output/webpanimationwriter.h"

namespace mirevo {

namespace {
struct FormatEntry {
    AnimationFormat format;
    const char* name;         // --format's word
    const char* description;  // the save panel's filter
    QStringList suffixes;     // the first is given to names without one
    bool lossy;
};

// The first row doubles as entryFor's fallback, and formatNamed searches from the top, so a suffix
// listed in two rows would go to the upper one.
const FormatEntry kFormats[] = {
    {AnimationFormat::APNG, "apng", "Animated PNG", {"png", "apng"}, false},
    {AnimationFormat::WebP, "webp", "Animated WebP", {"webp"}, true},
    {AnimationFormat::MP4, "mp4", "MP4 video", {"mp4"}, true},
    {AnimationFormat::WebM, "webm", "WebM video", {"webm"}, true},
};

const FormatEntry& entryFor(AnimationFormat format) {
    for (const FormatEntry& e : kFormats)
        if (e.format == format) return e;
    return kFormats[0];
}

// The encoder's own parallel work (PNG's strips) keeps to a forced thread count too.
template <class Work>
auto withinThreads(int threads, const Work& work) {
#ifdef MIREVO_THREAD_SANITIZER
    (void)threads;
    return work();
#else
    if (threads <= 0) return work();
    // The arena caps the threads that join parallel loops started inside work, the calling thread
    // included; execute waits for work and hands back its result.
    tbb::task_arena arena(threads);
    return arena.execute(work);
#endif
}

// Frames made side by side, and frames that may exist at once: the encoder takes one while
// the next ones render and are prepared.
constexpr int kFrameThreads = 3;
constexpr int kFrameSlots = kFrameThreads + 1;

// Renders frames 0..count-1 on a few threads into a ring of bitmaps, so that only kFrameSlots
// frames ever exist, and has the writer prepare each there; the encoder takes them in order
// and gives each slot back when done.
class FrameQueue {
public:
    struct Frame {
        Frame(uint64_t width, uint64_t height) : bitmap(width, height, Bitmap::Content::Unset) {}
        Bitmap bitmap;
        QImage image;  // over the bitmap
        QByteArray prepared;
    };

    // Keeps references to all three arguments, so they must outlive the queue. Check outOfMemory
    // before the first take: after a failed allocation there are no workers to fill a slot.
    FrameQueue(const PatternSettings& pattern, const AnimationExportOptions& options,
               const AnimationWriter& writer)
        : pattern_(pattern), options_(options), writer_(writer) {
        // Never more workers than frames or forced threads: 8 forced threads and 80 frames give 3
        // workers with 8 / 3 = 2 threads each. Unforced, threadsEach_ stays 0 and each renderer
        // may use every core.
        const int threads = std::min(
            {kFrameThreads, options.frames, options.threads > 0 ? options.threads : kFrameThreads});
        // A forced thread count is shared out, so all frames together stay within it.
        threadsEach_ = options.threads > 0 ? std::max(1, options.threads / threads) : 0;
        const int dotsPerMeter = int(std::lround(ImageEncodeOptions::kDefaultDotsPerInch / 0.0254));
        for (int i = 0; i < kFrameSlots; ++i) {
            auto slot = std::make_unique<Slot>(uint64_t(options.width), uint64_t(options.height));
            if (!slot->frame.bitmap.data()) {
                outOfMemory_ = true;
                return;
            }
            // The resolution still pictures state; set on the only reference, so no copy.
            slot->frame.image = bitmapAsImage(slot->frame.bitmap);
            slot->frame.image.setDotsPerMeterX(dotsPerMeter);
            slot->frame.image.setDotsPerMeterY(dotsPerMeter);
            slots_.push_back(std::move(slot));
        }
        for (int i = 0; i < threads; ++i) {
            renderers_.push_back(std::make_unique<Renderer>());
            renderers_.back()->setThreadCount(threadsEach_);
        }
        // Workers start last, once slots_ and renderers_ have their final size, because they index
        // slots_ without the lock.
        for (int i = 0; i < threads; ++i)
            workers_.emplace_back([this, i] { work(*renderers_[size_t(i)]); });
    }

    ~FrameQueue() {
        // Stopping comes before joining: a worker waiting for a free slot would otherwise never
        // end, and join would hang.
        stop();
        for (std::thread& t : workers_) t.join();
    }

    bool outOfMemory() const { return outOfMemory_; }

    // Frame k, once made (the frames before it given back); nullptr when it failed.
    const Frame* take(int k) {
        std::unique_lock<std::mutex> lock(mutex_);
        // Frames share slots by remainder: with four slots, frames 1, 5 and 9 all use slot 1, so
        // index tells which one is there now.
        Slot& slot = *slots_[size_t(k % kFrameSlots)];
        ready_.wait(lock, [&] { return stopped_ || slot.index == k; });
        // The pointer may be used without the lock until giveBack(k), as no worker touches this
        // slot before then. A frame published before a stop is still returned.
        return slot.index == k && slot.ok ? &slot.frame : nullptr;
    }

    void giveBack(int k) {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            // One number is enough because frames come back in order; giving back frame 0 lets
            // frame 4 begin in the same slot.
            given_ = k + 1;
        }
        free_.notify_all();
    }

    void stop() {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            // Set before the cancels, so that a worker whose render is cut short finds stopped_ at
            // the top of its loop instead of claiming another frame with its cancel request
            // already used up.
            stopped_ = true;
        }
        // This also covers a worker that has claimed a frame but not begun it, since a renderer
        // keeps the request for its next render.
        for (auto& r : renderers_) r->cancel();
        free_.notify_all();
        ready_.notify_all();
    }

private:
    struct Slot {
        Slot(uint64_t width, uint64_t height) : frame(width, height) {}
        Frame frame;
        int index = -1;
        bool ok = false;
    };

    void work(Renderer& renderer) {
        PatternSettings settings = pattern_;
        for (;;) {
            int k;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                free_.wait(lock, [&] {
                    // With given_ at 2, frames up to 5 may begin; frame 6 would overwrite slot 2,
                    // where frame 2 may still be in the encoder's hands.
                    return stopped_ || next_ >= options_.frames || next_ < given_ + kFrameSlots;
                });
                if (stopped_ || next_ >= options_.frames) return;
                k = next_++;
            }
            // The step rule sets its seven settings outright, so each frame starts from the
            // pattern as given.
            settings = pattern_;
            settings.animateAtStep(k, options_.loopSteps);
            renderer.loadSettings(settings, options_.grayscale);
            // Having claimed k, this worker has the slot to itself until it sets index, so
            // rendering and preparing run without the lock.
            Frame& frame = slots_[size_t(k % kFrameSlots)]->frame;
            const bool ok = renderer.render(frame.bitmap);
            if (ok)
                frame.prepared = withinThreads(
                    threadsEach_, [&] { return writer_.prepareFrame(frame.image, k); });
            {
                const std::lock_guard<std::mutex> lock(mutex_);
                Slot& slot = *slots_[size_t(k % kFrameSlots)];
                // Published even when the render failed, or take would go on waiting for this
                // frame; ok then makes it return nullptr.
                slot.index = k;
                slot.ok = ok;
            }
            ready_.notify_all();
        }
    }

    const PatternSettings& pattern_;
    const AnimationExportOptions& options_;
    const AnimationWriter& writer_;
    int threadsEach_ = 0;
    std::vector<std::unique_ptr<Slot>> slots_;
    std::vector<std::unique_ptr<Renderer>> renderers_;
    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable free_, ready_;
    int next_ = 0;
    int given_ = 0;
    bool stopped_ = false;
    bool outOfMemory_ = false;
};

// Where the file really goes: a link's target, as the still pictures' writer does. None (with
// the reason) for what cannot be replaced by a renamed temp file.
bool videoAvailable(VideoAnimationWriter::Container container) {
    const VideoWriterModule* module = VideoWriterModule::load();
    return module != nullptr && module->isAvailable(container);
}

std::optional<QString> targetOf(const QString& path, QString& why) {
    const QByteArray name = QFile::encodeName(path);
    struct stat target {};
    // stat follows links, so the checks below concern the file a link points to, and a link to
    // nothing reports ENOENT just like a new name.
    if (::stat(name.constData(), &target) != 0) {
        if (errno != ENOENT) {
            why = QStringLiteral("cannot write '%1'").arg(path);
            return std::nullopt;
        }
        const QFileInfo info(path);
        if (!info.absoluteDir().exists() && !info.isSymLink()) {
            why = QStringLiteral("cannot write '%1': its folder does not exist").arg(path);
            return std::nullopt;
        }
        // For a dangling link the file is created where the link points, and the link itself
        // stays.
        return info.isSymLink() ? info.symLinkTarget() : path;
    }
    if (S_ISDIR(target.st_mode)) {
        why = QStringLiteral("'%1' is a folder").arg(path);
        return std::nullopt;
    }
    // Committing renames a temp file over the target, which would replace a device or pipe rather
    // than write into it.
    if (!S_ISREG(target.st_mode)) {
        why = QStringLiteral("'%1' is not a regular file: an animation is written to a file")
                  .arg(path);
        return std::nullopt;
    }
    // With links resolved, the rename replaces the real file and leaves a link at path in place.
    return QFileInfo(path).canonicalFilePath();
}

// The writer is given out by reference, so out must outlive it. A null result may leave why empty;
// the caller then uses its own message.
std::unique_ptr<AnimationWriter> writerFor(QIODevice& out, const AnimationExportOptions& options,
                                           const ImageMetadata& metadata, QString& why) {
    const QSize size(options.width, options.height);
    const ImageEncodeOptions encoding{options.quality, ImageEncodeOptions::kDefaultDotsPerInch};
    switch (options.format) {
        case AnimationFormat::APNG:
            return std::make_unique<ApngWriter>(out, size, options.frames, options.framesPerSecond,
                                                metadata, encoding);
        case AnimationFormat::WebP:
            // WebP gets a concrete quality here: -1 becomes kWebpQuality, while 0 is a real choice
            // and passes through.
            return std::make_unique<WebpAnimationWriter>(
                out, size, options.framesPerSecond,
                options.quality >= 0 ? options.quality : AnimationExporter::kWebpQuality, metadata,
                encoding);
        case AnimationFormat::MP4:
        case AnimationFormat::WebM: {
            const VideoWriterModule* module = VideoWriterModule::load();
            if (module == nullptr) {
                why = QStringLiteral("this installation has no video library");
                return nullptr;
            }
            auto video = module->createWriter(
                out,
                options.format == AnimationFormat::MP4 ? VideoAnimationWriter::Container::MP4
                                                       : VideoAnimationWriter::Container::WebM,
                size, options.framesPerSecond, options.quality, options.threads, metadata, &why);
            return video;
        }
    }
    return nullptr;
}

}  // namespace

// Takes the format's word or one of its suffixes in any case, so "png", "PNG" and "apng" all give
// APNG.
std::optional<AnimationFormat> AnimationExporter::formatNamed(const QString& name) {
    for (const FormatEntry& e : kFormats) {
        if (name.compare(QLatin1String(e.name), Qt::CaseInsensitive) == 0) return e.format;
        for (const QString& suffix : e.suffixes)
            if (name.compare(suffix, Qt::CaseInsensitive) == 0) return e.format;
    }
    return std::nullopt;
}

// The part after the last dot decides: loop.v2.WEBP gives WebP, and an unknown extension gives
// nullopt.
std::optional<AnimationFormat> AnimationExporter::formatForPath(const QString& path) {
    return formatNamed(QFileInfo(path).suffix());
}

QStringList AnimationExporter::formatNames() {
    QStringList names;
    for (const FormatEntry& e : kFormats) names << QLatin1String(e.name);
    return names;
}

QString AnimationExporter::formatName(AnimationFormat format) {
    return QLatin1String(entryFor(format).name);
}

// first() needs a non-empty list, so a row of kFormats must name at least one suffix.
QString AnimationExporter::preferredSuffix(AnimationFormat format) {
    return entryFor(format).suffixes.first();
}

bool AnimationExporter::isLossy(AnimationFormat format) { return entryFor(format).lossy; }

bool AnimationExporter::canWrite(AnimationFormat format) {
    switch (format) {
        case AnimationFormat::APNG:
            return true;
        case AnimationFormat::WebP:
            return WebpAnimationWriter::isAvailable();
        case AnimationFormat::MP4:
            return videoAvailable(VideoAnimationWriter::Container::MP4);
        case AnimationFormat::WebM:
            return videoAvailable(VideoAnimationWriter::Container::WebM);
    }
    return false;
}

QString AnimationExporter::nameFilter(AnimationFormat format) {
    const FormatEntry& e = entryFor(format);
    QStringList patterns;
    for (const QString& s : e.suffixes) patterns << QStringLiteral("*.") + s;
    // Capitals are listed too, for file panels that match case exactly. APNG gives "Animated PNG
    // (*.png *.apng *.PNG *.APNG)".
    for (const QString& s : e.suffixes) patterns << QStringLiteral("*.") + s.toUpper();
    return QStringLiteral("%1 (%2)").arg(QLatin1String(e.description), patterns.join(u' '));
}

std::optional<QString> AnimationExporter::optionsError(const AnimationExportOptions& options) {
    const auto side = int(Bitmap::kMaxSide);
    if (options.width < 1 || options.height < 1 || options.width > side || options.height > side)
        return QStringLiteral("the size must be 1..%1 pixels a side").arg(side);
    if (options.frames < 1 || options.frames > kMaxFrames)
        return QStringLiteral("the frame count must be 1..%1").arg(kMaxFrames);
    // Written as a negated range so that NaN, which fails both comparisons, is refused as well.
    if (!(options.framesPerSecond >= kMinFramesPerSecond &&
          options.framesPerSecond <= kMaxFramesPerSecond))
        return QStringLiteral("the frame rate must be %1..%2 frames a second")
            .arg(kMinFramesPerSecond)
            .arg(kMaxFramesPerSecond);
    if (options.quality < -1 || options.quality > 100)
        return QStringLiteral("the quality must be 0..100");
    if (!canWrite(options.format))
        return QStringLiteral("this build cannot write %1")
            .arg(entryFor(options.format).description);
    if (options.format == AnimationFormat::MP4 &&
        VideoAnimationWriter::needsEvenSides(VideoAnimationWriter::Container::MP4) &&
        (options.width % 2 != 0 || options.height % 2 != 0))
        return QStringLiteral("MP4 video needs an even width and height");
    return std::nullopt;
}

bool AnimationExporter::exportAnimation(
    const PatternSettings& pattern, const AnimationExportOptions& options, const QString& path,
    const std::function<bool(int framesDone, int framesTotal)>& progress, QString* error) {
    const auto fail = [error](const QString& message) {
        if (error) *error = message;
        return false;
    };
    if (const auto fault = optionsError(options)) return fail(*fault);
    QString why;
    const auto target = targetOf(path, why);
    if (!target) return fail(why);

    ImageMetadata metadata;
    metadata.description = QString::fromStdString(PatternCodes::summary(pattern));
    metadata.magicCode = QString::fromStdString(PatternCodes::encode(pattern));

    // Not committed, the temp file goes when this does: nothing at the path changes.
    QSaveFile file(*target);
    // Without the fallback, open fails when no temp file can be made in the target's folder,
    // instead of writing straight into the existing file, which a cancel could not undo.
    file.setDirectWriteFallback(false);
    const QString cannotWrite = QStringLiteral("cannot write '%1'").arg(path);
    if (!file.open(QIODevice::WriteOnly)) return fail(cannotWrite);
    const auto writer = writerFor(file, options, metadata, why);
    if (!writer) return fail(why.isEmpty() ? cannotWrite : why);

    // Declared after file and writer, so on every return it is destroyed first and joins its
    // workers while the writer they call still exists.
    FrameQueue frames(pattern, options, *writer);
    if (frames.outOfMemory())
        return fail(QStringLiteral("not enough memory for %1x%2 frames")
                        .arg(options.width)
                        .arg(options.height));
    for (int k = 0; k < options.frames; ++k) {
        const FrameQueue::Frame* frame = frames.take(k);
        if (!frame) return fail(QStringLiteral("frame %1 could not be rendered").arg(k));
        // Encoding runs in frame order on behalf of this thread; the slot goes back only
        // afterwards, because image and prepared live in it.
        const bool added = withinThreads(
            options.threads, [&] { return writer->addFrame(frame->image, frame->prepared); });
        frames.giveBack(k);
        if (!added) return fail(cannotWrite);
        // The callback runs on this thread between frames, so a slow one holds up the encoding.
        if (progress && !progress(k + 1, options.frames)) {
            frames.stop();
            return fail(QStringLiteral("Cancelled"));
        }
    }
    frames.stop();
    // finish goes first because it may still write to the file; if it fails, commit is skipped and
    // the target keeps its old content.
    if (!withinThreads(options.threads, [&] { return writer->finish(); }) || !file.commit())
        return fail(cannotWrite);
    return true;
}

}  // namespace mirevo
