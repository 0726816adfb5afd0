/*
 * Holds a thumbnail's picture and hands out its PNG bytes, which come either from the constructor
 * or from a single encode, both guarded by the same once flag.
 */
#include "platform/output/imagethumbnail.h"

#include "platform/output/thumbnailpng.h"

namespace mirevo {

ImageThumbnail::ImageThumbnail(QImage image, std::vector<uint8_t> png) : image_(std::move(image)) {
    // Spends the flag here, so dataFromImage() returns these bytes and does not encode.
    std::call_once(encoded_, [this, &png] { png_ = std::move(png); });
}

std::optional<std::vector<uint8_t>> ImageThumbnail::dataFromImage() const {
    std::call_once(encoded_, [this] {
        // A failed encode spends the flag too: png_ stays empty and later calls return nullopt
        // without another try.
        if (const auto png = ThumbnailPng::encode(image_))
            png_ = std::vector<uint8_t>(png->begin(), png->end());
    });
    return png_;
}

QImage ImageThumbnail::imageOf(const std::shared_ptr<const ThumbnailImage>& thumbnail) {
    const auto* q = dynamic_cast<const ImageThumbnail*>(thumbnail.get());
    return q ? q->image() : QImage();
}

std::shared_ptr<const ThumbnailImage> ImageThumbnail::make(const QImage& image) {
    if (image.isNull()) return nullptr;
    return std::make_shared<ImageThumbnail>(image);
}

std::shared_ptr<const ThumbnailImage> ImageThumbnail::makeEncoded(const QImage& image) {
    auto thumbnail = make(image);
    if (thumbnail) (void)thumbnail->dataFromImage();
    return thumbnail;
}

}  // namespace mirevo
