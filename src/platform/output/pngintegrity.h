#pragma once
#include <QByteArray>
#include <QString>

namespace mirevo {

// Checks a PNG as far as libpng would fail on it, before it gets there: libpng prints its
// errors straight to standard error, several lines for one damaged file. Every chunk's length
// and checksum, the header, and the image data inflating to exactly the rows the header asks
// for. Bounded by the caller's limit on the inflated size.
class PngIntegrity {
public:
    // What is wrong, in a few words; empty when nothing is.
    static QString damage(const QByteArray& png, qint64 maxInflatedBytes);
};

}  // namespace mirevo
