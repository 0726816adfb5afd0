/*
 * Builds PNG byte strings by hand, passes them through the thumbnail chunk filter and compares the
 * result byte for byte with what should survive. Some of the same bytes also go through
 * ThumbnailPng, to see that the picture is unharmed or that decoding is refused. The last test
 * works on a whole stored bookmark list instead and counts decodes with a codec of its own. That
 * codec is set for all bookmarks through Bookmark::setThumbnailCodec, so the test clears it when
 * it is done.
 */
#include "platform/output/thumbnailchunkfilter.h"

#include <atomic>

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <gtest/gtest.h>
#include <zlib.h>

#include "core/codes/bookmark.h"
#include "core/codes/bookmarklist.h"
#include "platform/output/imagethumbnail.h"
#include "platform/output/imagethumbnailcodec.h"
#include "platform/output/thumbnailpng.h"

using namespace mirevo;

namespace {
// Alpha is 255 throughout and the largest channel value is 15 * 16 = 240, so the picture survives
// a PNG round trip exactly and can be compared with ==.
QImage picture() {
    QImage image(16, 16, QImage::Format_ARGB32);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) image.setPixel(x, y, qRgba(x * 16, y * 16, 77, 255));
    return image;
}
QByteArray pngOf(const QImage& image) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "png").write(image);
    return png;
}
// PNG stores lengths, dimensions and checksums high byte first: 100000 (0x000186A0) becomes 00 01
// 86 A0.
QByteArray bigEndian(quint32 v) {
    const char b[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    return QByteArray(b, 4);
}
QByteArray chunk(const char* type, const QByteArray& data) {
    // The CRC of a PNG chunk covers the type and the data but not the length, so these two are
    // joined first.
    const QByteArray typed = QByteArray(type) + data;
    const auto crc =
        quint32(::crc32(0, reinterpret_cast<const Bytef*>(typed.constData()), uInt(typed.size())));
    return bigEndian(quint32(data.size())) + typed + bigEndian(crc);
}
// qCompress puts a four-byte length before the zlib stream. PNG chunks hold the bare stream, so
// those four bytes are cut off.
QByteArray deflated(const QByteArray& bytes) { return qCompress(bytes, 9).mid(4); }
// The chunk goes right after IHDR (8 bytes of signature, 25 of IHDR), where libpng meets it first.
QByteArray withChunk(const QByteArray& png, const QByteArray& extra) {
    return png.left(33) + extra + png.mid(33);
}
}  // namespace

TEST(ThumbnailChunkFilter, CompressedChunksThatInflateTooFarAreDroppedThePictureStays) {
    const QByteArray png = pngOf(picture());
    // 64 MB of text deflates to about 64 KB; libpng would inflate all of it.
    const QByteArray bomb = deflated(QByteArray(64 * 1024 * 1024, 'A'));
    // The stored chunk must be small, so that only its inflated size can be the reason for
    // dropping it.
    ASSERT_LT(bomb.size(), 100 * 1024);
    struct Case {
        const char* name;
        QByteArray chunk;
        bool kept;
    };
    // The byte counts are given because the prefixes contain zero bytes that would end a plain C
    // string. For zTXt that is 7 letters, a terminator and the compression method, 9 in all. iTXt
    // adds a compression flag, a language tag and a translated keyword, the last two each ended by
    // a zero.
    const Case cases[] = {
        {"small zTXt", chunk("zTXt", QByteArray("Comment\0\0", 9) + deflated("kept text")), true},
        {"small iTXt", chunk("iTXt", QByteArray("Comment\0\1\0\0\0", 12) + deflated("kept")), true},
        {"plain tEXt", chunk("tEXt", QByteArray("Comment\0plain", 13)), true},
        {"huge zTXt", chunk("zTXt", QByteArray("Comment\0\0", 9) + bomb), false},
        {"huge iTXt", chunk("iTXt", QByteArray("Comment\0\1\0en\0\0", 14) + bomb), false},
        {"huge iCCP", chunk("iCCP", QByteArray("icc\0\0", 5) + bomb), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray stored = withChunk(png, c.chunk);
        const auto filtered = ThumbnailChunkFilter::filtered(stored);
        ASSERT_TRUE(filtered.has_value());
        // A kept chunk must come back untouched, and a dropped one must leave exactly the PNG it
        // was inserted into.
        EXPECT_EQ(*filtered, c.kept ? stored : png);
        const auto image = ThumbnailPng::decode(stored);
        ASSERT_TRUE(image.has_value());
        // QImage equality also compares the pixel format, hence the conversion.
        EXPECT_EQ(image->convertToFormat(QImage::Format_ARGB32), picture());
    }
}

TEST(ThumbnailChunkFilter, ManySmallChunksShareOneBudget) {
    const QByteArray png = pngOf(picture());
    // Eight such chunks are each well within the limit, but the first four use up the budget
    // exactly. The filter therefore keeps those four and drops the rest, which also shows that
    // reaching the limit is still allowed.
    const QByteArray quarter = chunk(
        "zTXt", QByteArray("Comment\0\0", 9) +
                    deflated(QByteArray(ThumbnailChunkFilter::kMaxInflatedTextBytes / 4, 'q')));
    QByteArray four, eight;
    for (int i = 0; i < 4; ++i) four += quarter;
    eight = four + four;
    EXPECT_EQ(ThumbnailChunkFilter::filtered(withChunk(png, eight)), withChunk(png, four));
}

TEST(ThumbnailChunkFilter, AHeaderDeclaringAHugePictureIsRefusedOtherFormatsPass) {
    QByteArray png = pngOf(picture());
    // IHDR width and height (offsets 16 and 20) raised to 100000 x 100000, CRC made right.
    png.replace(16, 8, bigEndian(100000) + bigEndian(100000));
    // The 25 bytes replaced are length (4), type (4), data (13) and CRC (4). The new chunk has the
    // same size, so the chunks after it do not move.
    png.replace(8, 25, chunk("IHDR", png.mid(16, 13)));
    EXPECT_EQ(ThumbnailChunkFilter::filtered(png), std::nullopt);
    EXPECT_EQ(ThumbnailPng::decode(png), std::nullopt);
    // A bare signature with no IHDR after it is refused as well.
    EXPECT_EQ(ThumbnailChunkFilter::filtered(QByteArray("\x89PNG\r\n\x1a\n", 8)), std::nullopt);

    // A chunk claiming 1.6 GB that is not there: libpng would allocate it all before reading.
    const QByteArray good = pngOf(picture());
    const QByteArray liar = bigEndian(0x62000015) + "tEXtComment";
    // Filtering ends at the chunk that runs past the data, so only the signature and IHDR remain.
    // In the next check the same bytes follow a complete picture and are simply cut off.
    EXPECT_EQ(ThumbnailChunkFilter::filtered(withChunk(good, liar)), good.left(33));
    EXPECT_EQ(ThumbnailChunkFilter::filtered(good + liar), good);
    const QByteArray gif = "GIF89a\x01\x00\x01\x00\x00\x00\x00;";
    EXPECT_EQ(ThumbnailChunkFilter::filtered(gif), gif);
}

namespace {
// Counts decodes, so a test can see which stored thumbnails were looked at.
class CountingCodec : public ThumbnailCodec {
public:
    std::shared_ptr<const ThumbnailImage> imageFromData(
        const std::vector<uint8_t>& data) const override {
        ++decodes;
        return inner.imageFromData(data);
    }
    ImageThumbnailCodec inner;
    // Mutable because imageFromData is const, and atomic so that decodes on several threads would
    // still be counted.
    mutable std::atomic<int> decodes{0};
};
}  // namespace

TEST(ThumbnailChunkFilter, AStoredListIsCutToItsMaximumBeforeThumbnailsAreDecoded) {
    auto codec = std::make_shared<CountingCodec>();
    Bookmark::setThumbnailCodec(codec);
    // Codes in order A B C D E A F: with a maximum of 3, A is evicted and comes back.
    const char* const codes[] = {"aaaa-a", "aaaa-b", "aaaa-c", "aaaa-d",
                                 "aaaa-e", "aaaa-a", "aaaa-f"};
    BookmarkList written(100, 180, 4, 1, 0x1234);
    std::string text;
    for (const char* code : codes) {
        const Bookmark item(code, 0x1234, 1, 4, ImageThumbnail::make(picture()), code);
        if (!text.empty()) text += BookmarkList::kListSeparator;
        text += Bookmark::toText(item);
    }
    // One more that does not match goes to the archive, thumbnail and all.
    text += BookmarkList::kListSeparator;
    text +=
        Bookmark::toText(Bookmark("aaaa-z", 0x9999, 1, 4, ImageThumbnail::make(picture()), "old"));
    // Reset after the text is written, so that only decodes caused by reading the list and showing
    // its pictures count.
    codec->decodes = 0;
    // With room for three, A B C becomes B C D, then C D E, D E A and finally E A F.
    const BookmarkList list = BookmarkList::fromText(text, 3, 180, 4, 1, 0x1234);
    ASSERT_EQ(list.count(), 3u);
    EXPECT_EQ(list.at(0)->magicCodeString(), "aaaa-e");
    EXPECT_EQ(list.at(1)->magicCodeString(), "aaaa-a");
    EXPECT_EQ(list.at(2)->magicCodeString(), "aaaa-f");
    for (uint64_t i = 0; i < 3; ++i) EXPECT_NE(list.at(i)->displayImage(), nullptr);
    ASSERT_EQ(list.archivedCount(), 1u);
    EXPECT_NE(list.archivedAt(0)->displayImage(), nullptr);
    // Three kept items and one archived item were shown, one decode each. Decoding every stored
    // entry would have given 8.
    EXPECT_EQ(codec->decodes, 4);
    Bookmark::setThumbnailCodec(nullptr);
}
