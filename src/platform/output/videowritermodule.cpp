/*
 * Resolves the video library's two C entry points once per process and forwards calls through
 * them. Callers get the module from load() and must check it for nullptr before using either
 * member.
 */
#include "platform/output/videowritermodule.h"

#include "platform/output/animationwriter.h"
#include "platform/output/videowriterentry.h"
#include "platform/services/modulelibrary.h"

namespace mirevo {

const VideoWriterModule* VideoWriterModule::load() {
    // A static initialiser runs once, even when threads race to it. A failed load is remembered
    // too: later calls return nullptr without another try.
    static const VideoWriterModule* const module = []() -> const VideoWriterModule* {
        // Beside the picture library or the desktop application (both in libexec), or the
        // folder above a test binary of the build tree.
        std::string why;
        void* handle = ModuleLibrary::open(
            ModuleLibrary::candidates(videoentry::kLibraryName, {".", ".."}), &why);
        if (!handle) return nullptr;
        const auto available =
            ModuleLibrary::entry<MirevoVideoAvailableEntry>(handle, videoentry::kAvailableSymbol);
        const auto writer =
            ModuleLibrary::entry<MirevoVideoWriterEntry>(handle, videoentry::kWriterSymbol);
        // Both symbols are required, so the members can call their pointers unchecked.
        if (available && writer) return new VideoWriterModule(available, writer);
        return nullptr;
    }();
    return module;
}

bool VideoWriterModule::isAvailable(VideoAnimationWriter::Container container) const {
    return available_(int(container));
}

std::unique_ptr<AnimationWriter> VideoWriterModule::createWriter(
    QIODevice& out, VideoAnimationWriter::Container container, QSize size, double framesPerSecond,
    int quality, int threads, const ImageMetadata& metadata, QString* startError) const {
    // The entry hands over ownership, so the raw pointer is wrapped at once; nullptr becomes an
    // empty unique_ptr.
    return std::unique_ptr<AnimationWriter>(writer_(&out, int(container), size.width(),
                                                    size.height(), framesPerSecond, quality,
                                                    threads, &metadata, startError));
}

}  // namespace mirevo
