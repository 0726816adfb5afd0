#pragma once
#include "core/codes/thumbnailcodec.h"

namespace mirevo {

// Decodes stored bookmark thumbnails with Qt. install() makes it the process's codec; call it
// once at start, before any bookmark list is read.
class ImageThumbnailCodec : public ThumbnailCodec {
public:
    std::shared_ptr<const ThumbnailImage> imageFromData(
        const std::vector<uint8_t>& data) const override;
    static void install();

    // Stored bytes up to this size are kept as the thumbnail's PNG form (a 128-pixel thumbnail
    // of the busiest pattern takes about 50 KB).
    static constexpr size_t kMaxKeptBytes = 256 * 1024;
};

}  // namespace mirevo
