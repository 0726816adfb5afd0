#pragma once
#include <optional>

#include <QByteArray>

namespace mirevo {

// Bounds the memory a stored PNG thumbnail can take before it reaches Qt's decoder, which
// offers none of libpng's limits. libpng allocates a chunk's declared length before reading it
// (165 bytes claiming 1.6 GB took that much), and keeps every inflated text chunk: each stops
// near 8 MB, but 60 of them in 430 KB took 2 GB. Bytes that are not a PNG pass unchanged (Qt's
// allocation limit still applies).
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
