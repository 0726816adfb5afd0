#pragma once
#include <cstdint>
#include <optional>
#include <vector>

// A bookmark's thumbnail picture. The picture itself lives in the platform; the core only asks
// it for its stored form.
class OmThumbnailImage {
public:
    virtual ~OmThumbnailImage() = default;
    // dataFromImage: the picture as PNG bytes; none when it cannot be encoded.
    virtual std::optional<std::vector<uint8_t>> dataFromImage() const = 0;
};
