/*
 * Encodes a held QImage once for storage and recovers the QImage from the shared interface.
 */
#include "output/omqimagethumbnail.h"

#include "output/omimageextras.h"

std::optional<std::vector<uint8_t>> OmQImageThumbnail::dataFromImage() const {
    // Concurrent callers wait here for the first encode. If it yields nothing, later calls return
    // nothing too.
    std::call_once(encoded_, [this] {
        if (const auto png = OmImageExtras::dataFromImage(image_))
            png_ = std::vector<uint8_t>(png->begin(), png->end());
    });
    return png_;
}

QImage OmQImageThumbnail::imageOf(const std::shared_ptr<const OmThumbnailImage>& thumbnail) {
    // The cast gives null for a missing thumbnail or another type.
    const auto* q = dynamic_cast<const OmQImageThumbnail*>(thumbnail.get());
    return q ? q->image() : QImage();
}

std::shared_ptr<const OmThumbnailImage> OmQImageThumbnail::make(const QImage& image) {
    if (image.isNull()) return nullptr;
    return std::make_shared<OmQImageThumbnail>(image);
}
