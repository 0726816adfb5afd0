// Feeds arbitrary bytes to the stored-thumbnail decoder: the chunk filter, then Qt's readers.
#include <cstddef>
#include <cstdint>

#include <QByteArray>
#include <QCoreApplication>

#include "platform/output/thumbnailchunkfilter.h"
#include "platform/output/thumbnailpng.h"

using namespace mirevo;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Image format plugins are found through the application object.
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto filtered = ThumbnailChunkFilter::filtered(bytes);
    // Filtering only ever drops whole chunks.
    if (filtered && filtered->size() > bytes.size()) __builtin_trap();
    if (filtered && ThumbnailChunkFilter::filtered(*filtered) != filtered) __builtin_trap();
    const auto image = ThumbnailPng::decode(bytes);
    if (image &&
        qint64(image->width()) * image->height() > qint64(ThumbnailChunkFilter::kMaxPixels) &&
        bytes.startsWith("\x89PNG"))
        __builtin_trap();
    return 0;
}
