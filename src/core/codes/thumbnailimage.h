#pragma once
#include <cstdint>
#include <optional>
#include <vector>

namespace mirevo {

// A bookmark's thumbnail picture. The picture itself lives in the platform; the core only asks
// it for its stored form.
class ThumbnailImage {
public:
    virtual ~ThumbnailImage() = default;
    // dataFromImage: the picture as PNG bytes; none when it cannot be encoded.
    virtual std::optional<std::vector<uint8_t>> dataFromImage() const = 0;
};

}  // namespace mirevo
