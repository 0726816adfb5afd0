#pragma once
#include <cstddef>
#include <functional>
#include <optional>

#include <QByteArray>
#include <QImage>

namespace mirevo {

// Encodes an RGBA picture as PNG on every core: strips of rows are filtered and deflated in
// parallel into one zlib stream, as Qt's writer would give them after decoding, pixel for pixel.
//
// Everything but the pixels (the header's fields, text and profile chunks) is taken from what the
// slow encoder makes of a one-pixel copy of the picture, which carries the picture's text,
// resolution and colour space; so the metadata chunks are exactly the ones a whole-picture
// encode would have had. The strips depend on the picture's size only, never on the thread
// count, so any number of threads gives the same bytes.
class PngEncoder {
public:
    // The whole encode (pixels and metadata) through Qt's writer; the encoder asks it for the
    // chunks around the pixels, handing it a one-pixel stand-in.
    using SlowEncoder = std::function<std::optional<QByteArray>(const QImage&)>;

    static constexpr int kCompressionLevel = 6;
    // Filtered bytes per strip: enough for the deflate window not to matter, small enough for
    // even a 600-pixel square to keep a few cores busy.
    static constexpr qsizetype kStripBytes = 512 * 1024;
    static constexpr qsizetype kIdatChunkBytes = 256 * 1024;

    // Whether the fast path reproduces Qt's pixels for this format (32-bit with alpha; Qt writes
    // these as 8-bit RGBA after converting each row to straight ARGB).
    static bool handlesFormat(QImage::Format format);

    // Takes the file's bytes in order as they are made; false stops the encode.
    using ByteSink = std::function<bool(const char* data, size_t size)>;

    // threads > 0 limits the encode to that many cores, the caller's among them (1: all on the
    // caller's thread); 0 uses every core. The bytes are the same for any count.

    // The PNG file; none when slowEncoder fails. Formats the fast path does not handle go to
    // slowEncoder whole.
    static std::optional<QByteArray> encoded(const QImage& image, const SlowEncoder& slowEncoder,
                                             int threads = 0);
    // The same bytes handed to sink as they are made; false when anything failed (sink
    // included), after which sink may have had part of the file.
    static bool write(const QImage& image, const SlowEncoder& slowEncoder, const ByteSink& sink,
                      int threads = 0);

    // Rows y0 .. y1 - 1 of the picture, as an image of one of the handled formats; a null image
    // when they cannot be had. The image must stay valid until the call after next: the next
    // band is asked for while the one before is still being deflated.
    using BandSource = std::function<QImage(int y0, int y1)>;
    // The same file as encoded() would make of the whole picture, asking band for it a band of
    // about bandRows rows at a time (plus the row above), in order from the top; so only a band
    // of the picture need ever exist, and (with writeBands) never the whole file either. Fails
    // when a band cannot be had, slowEncoder fails or Qt would not write the picture as plain
    // 8-bit RGBA.
    static bool writeBands(QSize size, int bandRows, const BandSource& band,
                           const SlowEncoder& slowEncoder, const ByteSink& sink, int threads = 0);
    static std::optional<QByteArray> encodedBands(QSize size, int bandRows, const BandSource& band,
                                                  const SlowEncoder& slowEncoder, int threads = 0);
    // The rows in one strip for a picture of this size.
    static int rowsPerStrip(QSize size);
    // Rows for bands of about bandBytes each (at least a strip), in whole rounds of strips for
    // the cores the encoder runs on (threads of them, when given), so that no core waits idle
    // at the end of a band.
    static int bandRows(QSize size, qsizetype bandBytes, int threads = 0);
};

}  // namespace mirevo
