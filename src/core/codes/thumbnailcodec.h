#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "core/codes/thumbnailimage.h"

namespace mirevo {

// Turns stored thumbnail bytes into a picture; the platform provides it (see Bookmark).
class ThumbnailCodec {
public:
    virtual ~ThumbnailCodec() = default;
    // imageFromData: a new picture, or none when the bytes are not a picture. Must cope with any
    // bytes at all: stored bookmark texts are not to be trusted.
    virtual std::shared_ptr<const ThumbnailImage> imageFromData(
        const std::vector<uint8_t>& data) const = 0;
};

}  // namespace mirevo
