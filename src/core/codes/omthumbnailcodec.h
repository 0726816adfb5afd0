#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "omthumbnailimage.h"

// Turns stored thumbnail bytes into a picture; the platform provides it (see BookmarkItem).
class OmThumbnailCodec {
public:
    virtual ~OmThumbnailCodec() = default;
    // imageFromData: a new picture, or none when the bytes are not a picture. Must cope with any
    // bytes at all: stored bookmark texts are not to be trusted.
    virtual std::shared_ptr<const OmThumbnailImage> imageFromData(
        const std::vector<uint8_t>& data) const = 0;
};
