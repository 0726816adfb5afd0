/*
 * Walks the container structure of PNG, JPEG, WebP and TIFF bytes to find an XMP packet, and in
 * PNG two text entries as well, without decoding pixels. scan() picks the format by its leading
 * bytes and runs one scanner over a Bytes view; a few other formats are only named. The scanners
 * fill one Result: the first non-empty find of a kind is kept, and a problem goes into damage
 * without clearing what was found earlier. The integer readers of Bytes do not check bounds, so a
 * has() call must come before them.
 */
#include "platform/output/picturemetadatascan.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <string_view>

#include <zlib.h>

namespace mirevo {

namespace {

using Kind = PictureMetadataScan::Kind;
using Result = PictureMetadataScan::Result;
constexpr qsizetype kMaxXmp = PictureMetadataScan::kMaxXmpBytes;

const char* const kXmpTooLarge = "its XMP packet is larger than 1 MB";
const char* const kPngXmpKeyword = "XML:com.adobe.xmp";
const char* const kPngCodeKeyword = "MagicCode";
const char* const kPngTitleKeyword = "Title";

// A view of the bytes that never reads past its end.
struct Bytes {
    const unsigned char* data;
    qsizetype size;

    // Subtracts instead of adding pos and count, so a huge claimed count cannot overflow. With
    // size 100, has(90, 10) is true and has(90, 11) is false.
    bool has(qsizetype pos, qsizetype count) const {
        return pos >= 0 && count >= 0 && pos <= size && count <= size - pos;
    }
    bool startsWith(qsizetype pos, const char* text) const {
        const auto n = qsizetype(std::strlen(text));
        return has(pos, n) && std::memcmp(data + pos, text, size_t(n)) == 0;
    }
    // Each byte is widened to quint32 before the shift; as a plain int, a high first byte would be
    // shifted into the sign bit.
    quint32 big32(qsizetype p) const {
        return (quint32(data[p]) << 24) | (quint32(data[p + 1]) << 16) |
               (quint32(data[p + 2]) << 8) | quint32(data[p + 3]);
    }
    quint16 big16(qsizetype p) const { return quint16((data[p] << 8) | data[p + 1]); }
    quint32 little32(qsizetype p) const {
        return (quint32(data[p + 3]) << 24) | (quint32(data[p + 2]) << 16) |
               (quint32(data[p + 1]) << 8) | quint32(data[p]);
    }
    QByteArray copy(qsizetype pos, qsizetype count) const {
        return QByteArray(reinterpret_cast<const char*>(data + pos), count);
    }
};

// Formats that are recognised but cannot carry a code Mirevo reads.
struct OtherFormat {
    qsizetype offset;
    // A string_view knows its length, so a magic with a NUL in it is compared in full.
    std::string_view magic;
    const char* name;
};
using namespace std::string_view_literals;
// The '+' in the BigTIFF rows is byte 43, where scan() wants 42 for a TIFF it reads.
const OtherFormat kOtherFormats[] = {
    {4, "ftyp"sv, "an MP4 video"},
    {0, "\x1a\x45\xdf\xa3"sv, "a WebM video"},
    {0, "GIF8"sv, "a GIF picture"},
    {0, "BM"sv, "a BMP picture"},
    {0, "II+\0"sv, "a BigTIFF picture"},
    {0, "MM\0+"sv, "a BigTIFF picture"},
};

// Inflates a zlib stream into at most `limit` bytes; none when it needs more or is damaged.
std::optional<QByteArray> inflated(const Bytes& in, qsizetype pos, qsizetype size,
                                   qsizetype limit) {
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return std::nullopt;
    QByteArray out;
    std::array<unsigned char, 16384> block{};
    stream.next_in = const_cast<Bytef*>(in.data + pos);
    // The size comes from a PNG chunk length, at most 0x7fffffff, so the cast loses nothing.
    stream.avail_in = uInt(size);
    int status = Z_OK;
    // Produces up to 16384 bytes a turn. When the input runs out early, inflate() returns
    // Z_BUF_ERROR, which ends the loop, and the text is refused below.
    while (status == Z_OK) {
        stream.next_out = block.data();
        stream.avail_out = uInt(block.size());
        status = inflate(&stream, Z_NO_FLUSH);
        const auto produced = qsizetype(block.size() - stream.avail_out);
        // Tested before the append, so out never grows past the limit. With a limit of 1048576, 64
        // full blocks fit exactly and one more byte is refused. The status set here only has to
        // differ from Z_STREAM_END.
        if (produced > limit - out.size()) {
            status = Z_MEM_ERROR;
            break;
        }
        out.append(reinterpret_cast<const char*>(block.data()), produced);
        if (status == Z_BUF_ERROR && stream.avail_in == 0) break;
    }
    inflateEnd(&stream);
    if (status != Z_STREAM_END) return std::nullopt;
    return out;
}

// The end of the NUL-terminated field starting at pos inside [pos, end), or -1.
qsizetype fieldEnd(const Bytes& b, qsizetype pos, qsizetype end) {
    // A start past the end would turn the subtraction into a huge size_t. A start equal to the end
    // searches nothing and gives -1.
    if (pos > end) return -1;
    const void* nul = std::memchr(b.data + pos, 0, size_t(end - pos));
    return nul ? static_cast<const unsigned char*>(nul) - b.data : -1;
}

void takeXmp(Result& out, const QByteArray& packet) {
    // The first packet wins. A refused one leaves xmp empty, so a later packet of allowed size can
    // still be taken.
    if (!out.xmp.isEmpty()) return;
    if (packet.size() > kMaxXmp)
        out.damage = QString::fromLatin1(kXmpTooLarge);
    else
        out.xmp = packet;
}

// tEXt, zTXt and iTXt: our three keywords only; any other text is passed over unread.
void readPngText(const Bytes& b, const char* type, qsizetype body, qsizetype length, Result& out,
                 qsizetype& budget) {
    const qsizetype end = body + length;
    // A keyword is 1..79 bytes: a longer one is no keyword of ours.
    const qsizetype keywordEnd = fieldEnd(b, body, std::min(end, body + 80));
    // A 79-byte keyword has its NUL at index 79, the last of the 80 bytes searched.
    if (keywordEnd < 0) return;
    const QByteArray keyword = b.copy(body, keywordEnd - body);
    const bool isXmp = keyword == kPngXmpKeyword;
    const bool isCode = keyword == kPngCodeKeyword;
    const bool isTitle = keyword == kPngTitleKeyword;
    // XMP is accepted from iTXt alone, the code and the title from all three chunk types.
    if (!(isXmp && std::memcmp(type, "iTXt", 4) == 0) && !isCode && !isTitle) return;
    if (isXmp && !out.xmp.isEmpty()) return;
    // For XMP this refers to out.text, but nothing is written through it: the packet goes through
    // takeXmp().
    QString& field = isTitle ? out.title : out.text;
    if (!isXmp && !field.isEmpty()) return;
    // The budget is shared by a file's compressed texts: each takes what it inflates to.
    const auto compressed = [&](qsizetype from) -> std::optional<QByteArray> {
        // After a text that inflates to 300000 bytes, the next one in the same file may take
        // 748576.
        const auto text = inflated(b, from, end - from, isXmp ? std::min(budget, kMaxXmp) : budget);
        if (text)
            budget -= text->size();
        else
            out.damage = isXmp ? QString::fromLatin1(kXmpTooLarge)
                               : QStringLiteral("a compressed text does not inflate within 1 MB");
        return text;
    };
    if (std::memcmp(type, "tEXt", 4) == 0) {
        // PNG defines tEXt and zTXt as Latin-1 and iTXt as UTF-8, hence the different conversions.
        field = QString::fromLatin1(b.copy(keywordEnd + 1, end - keywordEnd - 1));
    } else if (std::memcmp(type, "zTXt", 4) == 0) {
        // One method byte follows the keyword's NUL, so the stream starts two past it.
        if (keywordEnd + 2 > end) return;
        if (const auto text = compressed(keywordEnd + 2)) field = QString::fromLatin1(*text);
    } else {
        // iTXt: keyword, flag, method, language, translated keyword, text.
        if (keywordEnd + 3 > end) return;
        // The flag is one past the NUL and the method two past it, so the language field starts at
        // three.
        const bool isCompressed = b.data[keywordEnd + 1] != 0;
        const qsizetype languageEnd = fieldEnd(b, keywordEnd + 3, end);
        // Passes a missing language end on as -1 rather than searching from the start of the file.
        const qsizetype translatedEnd = languageEnd < 0 ? -1 : fieldEnd(b, languageEnd + 1, end);
        if (translatedEnd < 0) return;
        const qsizetype start = translatedEnd + 1;
        // Refused before the copy below, so an oversized packet is not duplicated in memory first.
        if (isXmp && !isCompressed && end - start > kMaxXmp) {
            out.damage = QString::fromLatin1(kXmpTooLarge);
            return;
        }
        const std::optional<QByteArray> text =
            isCompressed ? compressed(start) : std::optional(b.copy(start, end - start));
        if (!text) return;
        if (isXmp)
            takeXmp(out, *text);
        else
            field = QString::fromUtf8(*text);
    }
}

void scanPng(const Bytes& b, Result& out) {
    qsizetype budget = PictureMetadataScan::kMaxInflatedBytes;
    qsizetype pos = 8;
    // A chunk has 12 bytes besides its body: length, type and CRC. The length counts the body
    // alone, so the check on pos + 12 covers body and CRC together. A 13-byte chunk at 8 has its
    // body at 16 and the next chunk at 33.
    while (b.has(pos, 12)) {
        const quint32 length = b.big32(pos);
        const char* type = reinterpret_cast<const char*>(b.data + pos + 4);
        // Checked before the chunk is looked at: a length is only a claim.
        if (length > 0x7fffffffu || !b.has(pos + 12, qsizetype(length))) {
            out.damage = QStringLiteral("a chunk claims more bytes than the file holds");
            return;
        }
        const qsizetype body = pos + 8;
        if (std::memcmp(type, "tEXt", 4) == 0 || std::memcmp(type, "zTXt", 4) == 0 ||
            std::memcmp(type, "iTXt", 4) == 0)
            readPngText(b, type, body, qsizetype(length), out, budget);
        if (std::memcmp(type, "IEND", 4) == 0) return;
        pos = body + qsizetype(length) + 4;
    }
    // Reached when fewer than 12 bytes are left and no IEND was seen. Texts found before that stay
    // in the result.
    out.damage = QStringLiteral("it ends before its last chunk");
}

void scanJpeg(const Bytes& b, Result& out) {
    static const char kXmpSignature[] = "http://ns.adobe.com/xap/1.0/";
    const auto signatureSize = qsizetype(sizeof kXmpSignature);  // with its NUL
    qsizetype pos = 2;
    for (;;) {
        // Stops on the last 0xff of a run, which is the one that belongs to the marker.
        while (b.has(pos, 1) && b.data[pos] == 0xff && b.has(pos + 1, 1) && b.data[pos + 1] == 0xff)
            ++pos;  // fill bytes
        if (!b.has(pos, 2) || b.data[pos] != 0xff) {
            out.damage = QStringLiteral("it ends before its picture data");
            return;
        }
        const unsigned char marker = b.data[pos + 1];
        pos += 2;
        // These markers stand alone: no length field follows, so the next marker comes directly
        // after.
        if (marker == 0xd8 || marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) continue;
        // The picture data starts, or the picture ends: the metadata comes before.
        if (marker == 0xda || marker == 0xd9) return;
        // The length counts its own two bytes, so a value below 2 cannot be true. The two bytes
        // must be known to exist before big16() reads them, which fixes the order of the tests.
        if (!b.has(pos, 2) || b.big16(pos) < 2 || !b.has(pos, b.big16(pos))) {
            out.damage = QStringLiteral("a segment claims more bytes than the file holds");
            return;
        }
        const qsizetype length = b.big16(pos);
        // Other data can use the same marker, so the signature decides. A length of 1000 leaves
        // 998 bytes, 29 of them signature and 969 packet.
        if (marker == 0xe1 && length - 2 >= signatureSize &&
            std::memcmp(b.data + pos + 2, kXmpSignature, size_t(signatureSize)) == 0)
            takeXmp(out, b.copy(pos + 2 + signatureSize, length - 2 - signatureSize));
        pos += length;
    }
}

void scanWebP(const Bytes& b, Result& out) {
    // The chunks start after "RIFF", a four-byte size and "WEBP".
    qsizetype pos = 12;
    // Running out of chunks is an ordinary end here and sets no damage, since WebP has no closing
    // chunk as PNG does.
    while (b.has(pos, 8)) {
        const quint32 size = b.little32(pos + 4);
        if (!b.has(pos + 8, qsizetype(size))) {
            out.damage = QStringLiteral("a chunk claims more bytes than the file holds");
            return;
        }
        if (b.startsWith(pos, "XMP ")) {
            if (size > quint32(kMaxXmp)) {
                out.damage = QString::fromLatin1(kXmpTooLarge);
                return;
            }
            takeXmp(out, b.copy(pos + 8, qsizetype(size)));
            return;
        }
        // Odd-sized chunks are followed by a padding byte: a size of 5 at 12 leads to 12 + 8 + 5 +
        // 1 = 26.
        pos += 8 + qsizetype(size) + (size & 1);
    }
}

void scanTiff(const Bytes& b, Result& out) {
    // scan() has already made sure of the 8-byte header, so this and the directory offset at 4 can
    // be read directly.
    const bool little = b.data[0] == 'I';
    const auto u16 = [&](qsizetype p) -> quint32 {
        return little ? quint32(b.data[p] | (b.data[p + 1] << 8)) : b.big16(p);
    };
    const auto u32 = [&](qsizetype p) { return little ? b.little32(p) : b.big32(p); };
    const auto damaged = [&] {
        out.damage = QStringLiteral("a directory points past the end of the file");
    };
    const quint32 directory = u32(4);
    if (!b.has(qsizetype(directory), 2)) return damaged();
    const quint32 count = u16(directory);
    // The whole directory is checked once, so the loop reads entries without further tests. The
    // count is 16 bits, so its size is at most 65535 * 12 = 786420 bytes.
    if (!b.has(qsizetype(directory) + 2, qsizetype(count) * 12)) return damaged();
    for (quint32 i = 0; i < count; ++i) {
        const qsizetype entry = qsizetype(directory) + 2 + qsizetype(i) * 12;
        if (u16(entry) != 700) continue;  // XMLPacket
        const quint32 type = u16(entry + 2);
        const quint32 bytes = u32(entry + 4);
        // Both types have one-byte elements, so the entry's count is also its size in bytes.
        if (type != 1 && type != 7) return;  // BYTE or UNDEFINED
        if (bytes > quint32(kMaxXmp)) {
            out.damage = QString::fromLatin1(kXmpTooLarge);
            return;
        }
        // A value of up to four bytes sits in the entry itself; for a longer one the field holds
        // its offset in the file. That offset is only a claim, so it is checked before the copy.
        const qsizetype at = bytes <= 4 ? entry + 8 : qsizetype(u32(entry + 8));
        if (!b.has(at, qsizetype(bytes))) return damaged();
        takeXmp(out, b.copy(at, qsizetype(bytes)));
        return;
    }
}

}  // namespace

PictureMetadataScan::Result PictureMetadataScan::scan(const QByteArray& bytes) {
    const Bytes b{reinterpret_cast<const unsigned char*>(bytes.constData()), bytes.size()};
    Result out;
    // startsWith() measures its text with strlen(), so a signature containing a NUL cannot be
    // given to it; the TIFF test compares those bytes one by one.
    if (b.startsWith(0, "\x89PNG\r\n\x1a\n")) {
        out.kind = Kind::Png;
        scanPng(b, out);
    } else if (b.startsWith(0, "\xff\xd8\xff")) {
        out.kind = Kind::Jpeg;
        scanJpeg(b, out);
    } else if (b.startsWith(0, "RIFF") && b.startsWith(8, "WEBP")) {
        out.kind = Kind::WebP;
        scanWebP(b, out);
    } else if ((b.startsWith(0, "II") && b.has(2, 6) && b.data[2] == 42 && b.data[3] == 0) ||
               (b.startsWith(0, "MM") && b.has(2, 6) && b.data[2] == 0 && b.data[3] == 42)) {
        out.kind = Kind::Tiff;
        scanTiff(b, out);
    } else {
        // With no match here the kind stays Unknown, which the reader reports as not a picture.
        for (const OtherFormat& f : kOtherFormats) {
            if (b.has(f.offset, qsizetype(f.magic.size())) &&
                std::memcmp(b.data + f.offset, f.magic.data(), f.magic.size()) == 0) {
                out.kind = Kind::Other;
                out.otherName = QString::fromLatin1(f.name);
                break;
            }
        }
    }
    return out;
}

}  // namespace mirevo
