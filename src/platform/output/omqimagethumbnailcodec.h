#pragma once
#include "codes/omthumbnailcodec.h"

// Decodes stored bookmark thumbnails with Qt. install() makes it the process's codec; call it
// once at start, before any bookmark list is read.
class OmQImageThumbnailCodec : public OmThumbnailCodec {
public:
    std::shared_ptr<const OmThumbnailImage> imageFromData(
        const std::vector<uint8_t>& data) const override;
    static void install();
};
