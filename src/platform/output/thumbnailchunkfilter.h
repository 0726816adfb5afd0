#pragma once
#include <QByteArray>
#include <optional>

namespace mirevo {

// Bounds the work a stored PNG thumbnail can cause before it reaches Qt's decoder. libpng, as Qt
// drives it, inflates text and colour-profile chunks without limit: a 1 KB zTXt chunk can grow to
// gigabytes. Bytes that are not a PNG pass unchanged (Qt's allocation limit still applies).
class ThumbnailChunkFilter {
public:
    // The PNG without the compressed chunks (zTXt, iTXt, iCCP) that would take the inflated
    // total past kMaxInflatedTextBytes, cut before a chunk that claims more bytes than follow;
    // none when it does not start with a header of at most kMaxPixels pixels.
    static std::optional<QByteArray> filtered(const QByteArray& data);

    static constexpr qsizetype kMaxInflatedTextBytes = 256 * 1024;
    static constexpr quint64 kMaxPixels = 1024 * 1024;
};

}  // namespace mirevo
