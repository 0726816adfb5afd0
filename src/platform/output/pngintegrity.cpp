/*
 * Walks a PNG's chunks from front to back, checking each one's length and checksum before its
 * content is used, and stops at the first fault. The header gives the exact number of bytes the
 * filtered rows must inflate to. The IDAT bodies then feed a single zlib stream whose output is
 * counted and thrown away, so memory use does not grow with the picture. Once the walk ends, the
 * stream must have finished at exactly that count.
 */
#include "platform/output/pngintegrity.h"

#include <array>
#include <cstring>

#include <zlib.h>

namespace mirevo {

namespace {
quint32 big32(const unsigned char* p) {
    // Each byte is widened before its shift: promoted to a plain int, a top byte of 0x80 or more
    // would reach the sign bit.
    return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | quint32(p[3]);
}

// Channels per colour type (0 grey, 2 RGB, 3 palette, 4 grey and alpha, 6 RGBA); 0: invalid.
int channelsOf(int colourType) {
    static constexpr std::array<int, 7> kChannels = {1, 0, 3, 1, 2, 0, 4};
    return colourType >= 0 && colourType < int(kChannels.size()) ? kChannels[colourType] : 0;
}

// The bytes the filtered rows take: one filter byte per row, in Adam7's seven passes when
// interlaced.
qint64 rowBytes(quint32 width, quint32 height, int bitsPerPixel, bool interlaced) {
    struct Pass {
        // The pass's first pixel (x, y) and its steps across and down.
        quint32 x, y, dx, dy;
    };
    static constexpr Pass kWhole[] = {{0, 0, 1, 1}};
    static constexpr Pass kAdam7[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                      {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    qint64 total = 0;
    const auto add = [&](const Pass& p) {
        // Rounds up, so a partly filled step still counts: width 5 with x 4 and dx 8 gives (5 - 4
        // + 7) / 8 = 1 column, width 4 gives none.
        const qint64 w = width > p.x ? (qint64(width) - p.x + p.dx - 1) / p.dx : 0;
        const qint64 h = height > p.y ? (qint64(height) - p.y + p.dy - 1) / p.dy : 0;
        // An empty pass has no filter bytes either. Rows are padded to whole bytes: 10 pixels of 1
        // bit take 2 bytes, 3 with the filter byte.
        if (w > 0 && h > 0) total += h * (1 + (w * bitsPerPixel + 7) / 8);
    };
    if (interlaced)
        for (const Pass& p : kAdam7) add(p);
    else
        add(kWhole[0]);
    return total;
}
}  // namespace

QString PngIntegrity::damage(const QByteArray& png, qint64 maxInflatedBytes) {
    const auto* data = reinterpret_cast<const unsigned char*>(png.constData());
    const qint64 size = png.size();
    if (size < 8 || std::memcmp(data, "\x89PNG\r\n\x1a\n", 8) != 0)
        return QStringLiteral("not a PNG");
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return QStringLiteral("out of memory");
    std::array<unsigned char, 16384> sink{};
    qint64 inflated = 0, expected = -1;
    int status = Z_OK;
    QString why;
    bool ended = false;
    for (qint64 pos = 8; !ended && why.isEmpty();) {
        // Without IEND (cut after its image data, as the chunk filter may) it still reads.
        if (size - pos < 12) break;
        const quint32 length = big32(data + pos);
        if (length > 0x7fffffffu || qint64(length) > size - pos - 12) {
            why = QStringLiteral("a chunk claims more bytes than there are");
            break;
        }
        const unsigned char* type = data + pos + 4;
        const unsigned char* body = type + 4;
        // The checksum covers the type and the data but not the length field, hence length + 4
        // from type.
        const auto crc = quint32(::crc32(0, type, uInt(length + 4)));
        if (crc != big32(body + length)) {
            why = QStringLiteral("the %1 chunk's checksum is wrong")
                      .arg(QString::fromLatin1(reinterpret_cast<const char*>(type), 4));
            break;
        }
        const bool first = pos == 8;
        pos += 12 + qint64(length);
        if (first) {
            if (std::memcmp(type, "IHDR", 4) != 0 || length != 13) {
                why = QStringLiteral("it does not start with its header");
                break;
            }
            const int depth = body[8], channels = channelsOf(body[9]);
            // The mask test leaves only powers of two: 8 & 7 is 0, but 12 & 11 is 8.
            if (channels == 0 || depth == 0 || depth > 16 || (depth & (depth - 1)) != 0 ||
                body[12] > 1) {
                why = QStringLiteral("its header is not one PNG allows");
                break;
            }
            expected = rowBytes(big32(body), big32(body + 4), depth * channels, body[12] == 1);
            // Setting why ends the walk before any image data is inflated.
            if (expected > maxInflatedBytes) why = QStringLiteral("it is larger than allowed");
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            stream.next_in = const_cast<Bytef*>(body);
            stream.avail_in = uInt(length);
            // Once the stream has ended, status stays Z_STREAM_END and later IDAT bytes are passed
            // over.
            while (stream.avail_in > 0 && status == Z_OK) {
                stream.next_out = sink.data();
                stream.avail_out = uInt(sink.size());
                status = inflate(&stream, Z_NO_FLUSH);
                inflated += qint64(sink.size() - stream.avail_out);
                if (status == Z_BUF_ERROR) status = Z_OK;  // wants the next chunk
                // Tested after each buffer, so at most 16384 bytes are inflated beyond the
                // expected count.
                if (inflated > expected) why = QStringLiteral("its image data is too long");
                if (!why.isEmpty()) break;
            }
            if (status != Z_OK && status != Z_STREAM_END)
                why = QStringLiteral("its image data does not inflate");
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            ended = true;
        }
    }
    inflateEnd(&stream);
    // Also catches a file with no IDAT at all, where status is still Z_OK.
    if (why.isEmpty() && (status != Z_STREAM_END || inflated != expected))
        why = QStringLiteral("its image data is cut short");
    return why;
}

}  // namespace mirevo
