#pragma once
#include <optional>

#include <QByteArray>
#include <QImage>

#include "platform/output/imagemetadata.h"

namespace mirevo {

// Picture conversions for bookmark thumbnails: PNG bytes carrying the maker's web address as
// their Exif user comment, and back. Only PNG is written, and only PNG is read.
class ThumbnailPng {
public:
    static std::optional<QByteArray> encode(const QImage& image,
                                            const ImageMetadata& metadata = ImageMetadata());
    // None when the bytes are not a PNG Qt can decode, or when the picture would need more
    // than kThumbnailAllocationLimitMB of memory (1024 x 1024 pixels; thumbnails are 128 x 128).
    static std::optional<QImage> decode(const QByteArray& data);
    static constexpr int kThumbnailAllocationLimitMB = 4;
};

}  // namespace mirevo
