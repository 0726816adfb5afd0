#include "platform/output/thumbnailchunkfilter.h"

#include <array>
#include <cstring>

#include <zlib.h>

namespace mirevo {

namespace {

constexpr std::array<unsigned char, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

quint32 bigEndian32(const char* p) {
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return (quint32(u[0]) << 24) | (quint32(u[1]) << 16) | (quint32(u[2]) << 8) | quint32(u[3]);
}

// How many bytes the stream inflates to, counting no further than just past `limit`. The output
// is thrown away: only its size matters.
qsizetype inflatedSize(const char* data, qsizetype size, qsizetype limit) {
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return limit + 1;
    std::array<unsigned char, 16384> sink{};
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
    stream.avail_in = static_cast<uInt>(size);
    qsizetype produced = 0;
    int status = Z_OK;
    while (status == Z_OK && produced <= limit) {
        stream.next_out = sink.data();
        stream.avail_out = static_cast<uInt>(sink.size());
        status = inflate(&stream, Z_NO_FLUSH);
        produced += static_cast<qsizetype>(sink.size() - stream.avail_out);
        if (status == Z_BUF_ERROR && stream.avail_in == 0) break;  // truncated: libpng stops too
    }
    inflateEnd(&stream);
    return produced;
}

// Offset of the compressed stream inside a chunk's data, or -1 when the chunk holds none.
qsizetype compressedStart(const char* type, const char* data, qsizetype size) {
    const char* end = data + size;
    const char* keywordEnd = static_cast<const char*>(std::memchr(data, '\0', size_t(size)));
    if (!keywordEnd) return -1;
    if (std::memcmp(type, "zTXt", 4) == 0 || std::memcmp(type, "iCCP", 4) == 0)
        return keywordEnd + 2 <= end ? keywordEnd + 2 - data : -1;  // compression method byte
    // iTXt: keyword, flag, method, language, translated keyword; compressed only when flagged.
    if (keywordEnd + 3 > end || keywordEnd[1] == 0) return -1;
    const char* p = keywordEnd + 3;
    for (int field = 0; field < 2; ++field) {
        p = static_cast<const char*>(std::memchr(p, '\0', size_t(end - p)));
        if (!p) return -1;
        ++p;
    }
    return p - data;
}

bool isCompressedChunk(const char* type) {
    return std::memcmp(type, "zTXt", 4) == 0 || std::memcmp(type, "iTXt", 4) == 0 ||
           std::memcmp(type, "iCCP", 4) == 0;
}

}  // namespace

std::optional<QByteArray> ThumbnailChunkFilter::filtered(const QByteArray& data) {
    if (data.size() < qsizetype(kSignature.size()) ||
        std::memcmp(data.constData(), kSignature.data(), kSignature.size()) != 0)
        return data;
    QByteArray out = data.left(kSignature.size());
    qsizetype pos = kSignature.size();
    bool first = true;
    qsizetype budget = kMaxInflatedTextBytes;  // for all compressed chunks together
    while (pos + 12 <= data.size()) {
        const char* chunk = data.constData() + pos;
        const quint32 length = bigEndian32(chunk);
        const char* type = chunk + 4;
        // libpng allocates a chunk's declared length before it reads the chunk: a length past the
        // end of the data is never passed on. What comes before it is left for Qt to judge.
        if (length > quint32(data.size() - pos - 12)) {
            if (first) return std::nullopt;
            return out;
        }
        const qsizetype whole = 12 + qsizetype(length);
        const char* body = chunk + 8;
        if (first) {
            if (std::memcmp(type, "IHDR", 4) != 0 || length < 8) return std::nullopt;
            const quint64 width = bigEndian32(body);
            const quint64 height = bigEndian32(body + 4);
            if (width * height > kMaxPixels) return std::nullopt;
            first = false;
        }
        bool keep = true;
        if (isCompressedChunk(type)) {
            const qsizetype start = compressedStart(type, body, length);
            if (start >= 0) {
                const qsizetype inflated =
                    inflatedSize(body + start, qsizetype(length) - start, budget);
                keep = inflated <= budget;
                if (keep) budget -= inflated;
            }
        }
        if (keep) out.append(chunk, whole);
        pos += whole;
        if (std::memcmp(type, "IEND", 4) == 0) break;
    }
    if (first) return std::nullopt;
    return out;
}

}  // namespace mirevo
