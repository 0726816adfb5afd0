/*
 * Finds the video library on disk, resolves its two entry points and passes calls through them.
 * load() searches once and keeps the outcome for the rest of the process, failure included, so a
 * library that appears later is not noticed until a restart. Both other methods need the object
 * load() returned, which exists only when both entry points were found.
 */
#include "platform/output/videowritermodule.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QStringList>
#include <dlfcn.h>

#include "platform/output/animationwriter.h"
#include "platform/output/videowriterentry.h"

namespace mirevo {

namespace {
// Asks the loader which file holds this very function, so the search follows the binary this code
// is linked into, not the working directory. From /opt/app/libexec/x.so it gives /opt/app/libexec,
// then its parent.
QStringList candidateFolders() {
    Dl_info info{};
    if (::dladdr(reinterpret_cast<void*>(&candidateFolders), &info) == 0 || !info.dli_fname)
        return {};
    const QString here = QFileInfo(QFile::decodeName(info.dli_fname)).absolutePath();
    return {here, QDir(here).absoluteFilePath(QStringLiteral(".."))};
}
}  // namespace

const VideoWriterModule* VideoWriterModule::load() {
    static const VideoWriterModule* const module = []() -> const VideoWriterModule* {
        for (const QString& folder : candidateFolders()) {
            const QString path =
                QDir(folder).absoluteFilePath(QString::fromLatin1(videoentry::kLibraryName));
            if (!QFileInfo::exists(path)) continue;
            QLibrary library(path);
            // Never unloaded: encoder threads and FFmpeg's own state outlive any one export.
            library.setLoadHints(QLibrary::PreventUnloadHint);
            const auto available = reinterpret_cast<MirevoVideoAvailableEntry>(
                library.resolve(videoentry::kAvailableSymbol));
            const auto writer = reinterpret_cast<MirevoVideoWriterEntry>(
                library.resolve(videoentry::kWriterSymbol));
            // A library with just one of the two symbols is passed over and the next folder is
            // tried.
            if (available && writer) return new VideoWriterModule(available, writer);
        }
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
    // The raw pointer is owned from here on; a writer that could not start becomes an empty
    // pointer, with the reason in *startError.
    return std::unique_ptr<AnimationWriter>(writer_(&out, int(container), size.width(),
                                                    size.height(), framesPerSecond, quality,
                                                    threads, &metadata, startError));
}

}  // namespace mirevo
