/*
 * Checks how bookmarks and their thumbnails travel to the preferences and back: a picture becomes
 * PNG bytes, is held by a bookmark, goes as list text under a preference key and must decode to
 * equal pixels. The preference store and the thumbnail codec are shared by the whole process, so
 * the fixture sets both up before a test and clears them after it. Other tests settle which bytes
 * the decoder refuses, when stored bytes are reused, where entries of another revision go and what
 * a damaged picture logs.
 */
#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>
#include <zlib.h>

#include "core/codes/bookmark.h"
#include "core/codes/bookmarklist.h"
#include "core/prefs/preferences.h"
#include "core/prefs/preferencestore.h"
#include "platform/output/exivmetadata.h"
#include "platform/output/imagethumbnail.h"
#include "platform/output/imagethumbnailcodec.h"
#include "platform/output/thumbnailpng.h"

using namespace mirevo;

namespace {
// Different seeds give different pictures, so a thumbnail attached to the wrong bookmark is
// noticed. With seed 3 the pixel (1, 0) has red, green and blue 3 and alpha 200, while (0, 0) is
// fully transparent. setPixel stores the value as given in this format, hence the qPremultiply.
QImage thumbnailPicture(int seed) {
    QImage image(128, 128, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x)
            image.setPixel(x, y,
                           qPremultiply(qRgba((x * seed) & 255, (y + seed) & 255, seed & 255,
                                              (x + y) % 3 == 0 ? 0 : 200)));
    return image;
}
// QImage calls two images of different pixel formats unequal even when they look the same, and a
// decoded PNG need not have the format it was made from. Both sides are therefore converted before
// comparing.
QImage comparable(const QImage& image) {
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

class BookmarkStorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        PreferenceStore::resetForTesting();
        ImageThumbnailCodec::install();
    }
    void TearDown() override {
        // The codec is set through a static function, so one left in place would carry over into
        // later tests of the same process.
        Bookmark::setThumbnailCodec(nullptr);
        PreferenceStore::resetForTesting();
    }
    Preferences preferences;
};
}  // namespace

TEST_F(BookmarkStorageTest, ThumbnailDataIsPngWithTheWebAddressAndDecodesToTheSamePixels) {
    const QImage picture = thumbnailPicture(3);
    const auto png = ThumbnailPng::encode(picture);
    ASSERT_TRUE(png.has_value());
    EXPECT_TRUE(png->startsWith("\x89PNG"));
    const auto entries = ExivMetadata::entriesOf(*png);
    ASSERT_TRUE(entries.has_value());
    EXPECT_EQ(entries->exifUserComment, ImageMetadata().webAddress);

    const auto back = ThumbnailPng::decode(*png);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(comparable(*back), comparable(picture));

    EXPECT_FALSE(ThumbnailPng::decode(QByteArray("not a picture")).has_value());
    // Forty bytes hold the 8-byte signature and the whole 25-byte IHDR chunk but no pixels, so a
    // readable header alone is not enough.
    EXPECT_FALSE(ThumbnailPng::decode(png->left(40)).has_value());
    EXPECT_FALSE(ThumbnailPng::encode(QImage()).has_value());

    // Only PNG reaches Qt's decoders, so a GIF's or a JPEG's plugin never sees stored bytes;
    // and a tiny PNG declaring a huge picture makes none.
    const QByteArray gif("GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xff\xff\xff,"
                         "\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;",
                         35);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(picture.save(&buffer, "JPEG"));
    // Qt itself can read this GIF, so the refusal below is the decoder's choice and not the result
    // of a broken sample.
    ASSERT_FALSE(QImage::fromData(gif).isNull());
    EXPECT_FALSE(ThumbnailPng::decode(gif).has_value());
    EXPECT_FALSE(ThumbnailPng::decode(jpeg).has_value());
    QByteArray huge = *png;
    // The width starts at byte 16, after 8 bytes of signature, 4 of chunk length and 4 of chunk
    // type; the height follows it. Both are big-endian: 0x1388 is 19 * 256 + 136 = 5000.
    huge.replace(16, 8, QByteArray("\x00\x00\x13\x88\x00\x00\x13\x88", 8));  // 5000 x 5000
    EXPECT_FALSE(ThumbnailPng::decode(huge).has_value());
}

// Storing a library of a thousand must not encode a thousand thumbnails again: a thumbnail read
// from its bytes gives those bytes back; only oversized ones are written anew.
TEST_F(BookmarkStorageTest, AStoredThumbnailKeepsItsBytes) {
    const QByteArray png = *ThumbnailPng::encode(thumbnailPicture(5));
    const std::vector<uint8_t> bytes(png.begin(), png.end());
    const auto read = ImageThumbnailCodec().imageFromData(bytes);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->dataFromImage(), bytes);
    EXPECT_EQ(comparable(ImageThumbnail::imageOf(read)), comparable(thumbnailPicture(5)));

    // The same picture with an ancillary chunk far larger than any thumbnail, before IEND.
    QByteArray body = QByteArray("prVt") + QByteArray(qsizetype(ImageThumbnailCodec::kMaxKeptBytes), 'x');
    // A PNG chunk's checksum covers its type and data but not its length, which is why the body
    // starts with the type letters.
    const auto crc = quint32(::crc32(0, reinterpret_cast<const Bytef*>(body.constData()), uInt(body.size())));
    const auto be32 = [](quint32 v) {
        const char b[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
        return QByteArray(b, 4);
    };
    // IEND is the last 12 bytes: an empty length, the type and the checksum. The new chunk goes in
    // just before it, and its length field counts the data alone, so the 4 type letters are
    // subtracted.
    const QByteArray large = png.left(png.size() - 12) + be32(quint32(body.size() - 4)) + body +
                             be32(crc) + png.right(12);
    // The lower-case first letter of the type marks the chunk as ancillary, so a decoder that does
    // not know it may skip it and still read the picture.
    ASSERT_TRUE(ThumbnailPng::decode(large).has_value());
    const auto rewritten =
        ImageThumbnailCodec().imageFromData(std::vector<uint8_t>(large.begin(), large.end()));
    ASSERT_TRUE(rewritten);
    const auto again = rewritten->dataFromImage();
    ASSERT_TRUE(again.has_value());
    // The filler alone is kMaxKeptBytes long, so a smaller result cannot contain it: the PNG was
    // made anew.
    EXPECT_LT(again->size(), ImageThumbnailCodec::kMaxKeptBytes);
    // Made on a worker, the PNG is there before anyone stores it.
    EXPECT_TRUE(ImageThumbnail::makeEncoded(thumbnailPicture(6))->dataFromImage().has_value());
}

TEST_F(BookmarkStorageTest, StoredListReadsBackWithTheSameFieldsAndThumbnails) {
    BookmarkList list(8, 180, 4, 1, 0x1234);
    for (int i = 0; i < 4; ++i) {
        // Entry 2 goes without a thumbnail, so the round trip also covers a bookmark that has
        // none.
        const auto thumb = i == 2 ? nullptr : ImageThumbnail::make(thumbnailPicture(i + 1));
        list.append(Bookmark("aaaa-bbb" + std::to_string(i), 0x1234, 1, 4, thumb,
                             "pattern " + std::to_string(i) + "\nsecond line"));
    }
    preferences.setBookmarkList(list);
    EXPECT_EQ(PreferenceStore::stringForKey("BookmarkList"), BookmarkList::toText(list));

    const BookmarkList back = preferences.bookmarkList(8, 180, 4, 1, 0x1234);
    ASSERT_EQ(back.count(), 4u);
    EXPECT_EQ(back.archivedCount(), 0u);
    for (uint64_t i = 0; i < 4; ++i) {
        const Bookmark& a = *list.at(i);
        const Bookmark& b = *back.at(i);
        EXPECT_EQ(b.magicCodeString(), a.magicCodeString());
        EXPECT_EQ(b.bookmarkIndex(), a.bookmarkIndex());
        EXPECT_EQ(b.bookmarkRevision(), a.bookmarkRevision());
        EXPECT_EQ(b.bookmarkChecksum(), a.bookmarkChecksum());
        // The line break given to the constructor reads back as a space, so a description takes up
        // one line.
        EXPECT_EQ(b.displayString(), "pattern " + std::to_string(i) + " second line");
        const QImage pa = ImageThumbnail::imageOf(a.displayImage());
        const QImage pb = ImageThumbnail::imageOf(b.displayImage());
        EXPECT_EQ(pa.isNull(), pb.isNull()) << i;
        if (!pa.isNull()) {
            EXPECT_EQ(comparable(pb), comparable(pa)) << i;
        }
    }

    // Read again with a smaller maximum: the last entries stay.
    const BookmarkList shorter = preferences.bookmarkList(2, 180, 4, 1, 0x1234);
    ASSERT_EQ(shorter.count(), 2u);
    EXPECT_EQ(shorter.at(0)->magicCodeString(), "aaaa-bbb2");
    EXPECT_EQ(shorter.at(1)->magicCodeString(), "aaaa-bbb3");

    // Nothing stored: an empty list.
    PreferenceStore::setString(std::string(), "BookmarkList");
    EXPECT_EQ(preferences.bookmarkList(8, 180, 4, 1, 0x1234).count(), 0u);
}

// The list is read for revision 1, which c1 has. The other two have revision 2, so they leave the
// list, count as archived, and their texts are joined by a line break in list order. The arguments
// run opposite ways: a bookmark built with 7, 1, 5 matches a list read with 5, 1, 7.
TEST_F(BookmarkStorageTest, MismatchingRevisionsAreArchivedUnderTheirRevisionKey) {
    BookmarkList mixed(8, 180, 0, 0, 0);
    mixed.append(Bookmark("c1", 7, 1, 5, nullptr, "current"));
    mixed.append(Bookmark("c2", 7, 2, 5, nullptr, "older one"));
    mixed.append(Bookmark("c3", 7, 2, 5, nullptr, "older two"));
    preferences.setBookmarkList(mixed);
    // Text already under the archive key has to be replaced, not added to.
    PreferenceStore::setString(std::string("stale"), "BookmarkArchiveBDFRev02");

    const BookmarkList list = preferences.bookmarkList(8, 180, 5, 1, 7);
    ASSERT_EQ(list.count(), 1u);
    EXPECT_EQ(list.at(0)->magicCodeString(), "c1");
    EXPECT_EQ(list.archivedCount(), 2u);
    EXPECT_EQ(Preferences::archivedBookmarkStringsKeyAtRevision(2), "BookmarkArchiveBDFRev02");
    EXPECT_EQ(PreferenceStore::stringForKey("BookmarkArchiveBDFRev02"),
              std::optional<std::string>("older one\nolder two"));
    EXPECT_FALSE(PreferenceStore::valueExistsForKey("BookmarkArchiveBDFRev01"));

    // The separate archive list reads the same way but stores no archive texts.
    PreferenceStore::resetForTesting();
    // The reset before this also drops the archive text written above; otherwise the check below
    // that the key is absent would fail.
    preferences.setBookmarkListArchive(mixed);
    const BookmarkList archive = preferences.bookmarkListArchive(8, 180, 5, 1, 7);
    EXPECT_EQ(archive.count(), 1u);
    EXPECT_EQ(archive.archivedCount(), 2u);
    EXPECT_FALSE(PreferenceStore::valueExistsForKey("BookmarkArchiveBDFRev02"));
    // Two digits are the least width, not a limit: 2 gives Rev02 and 255 gives Rev255.
    EXPECT_EQ(Preferences::archivedBookmarkStringsKeyAtRevision(255), "BookmarkArchiveBDFRev255");
}

namespace {
// A Qt message handler is a plain function without user data, so the lines it collects have to
// live outside the test.
QStringList logged;
void keepMessage(QtMsgType, const QMessageLogContext&, const QString& text) { logged << text; }
}  // namespace

// libpng's complaints about a damaged thumbnail become one line of ours.
TEST(ThumbnailPngMessages, ADamagedThumbnailIsToldInOneLineOfOurOwn) {
    const auto png = ThumbnailPng::encode(QImage(8, 8, QImage::Format_RGB32));
    ASSERT_TRUE(png.has_value());
    const qsizetype idat = png->indexOf("IDAT");
    ASSERT_GT(idat, 0);
    QByteArray badCrc = *png;
    // The 4 bytes before the type hold the chunk length, highest byte first. The lower two are
    // enough for an 8x8 picture: 0x01 and 0x20 would make 288.
    const qsizetype length = qsizetype(quint8(badCrc[idat - 1])) | (quint8(badCrc[idat - 2]) << 8);
    // The checksum follows the 4 type letters and the data. XOR with a non-zero value is certain
    // to change its first byte, so the intact data no longer matches it.
    badCrc[idat + 4 + length] = char(badCrc[idat + 4 + length] ^ 0x55);
    struct Case {
        const char* name;
        QByteArray bytes;
        int lines;
    };
    const Case cases[] = {{"whole", *png, 0}, {"a damaged IDAT", badCrc, 1}};
    for (const Case& c : cases) {
        logged.clear();
        // The collecting handler is in place for the decoding alone; the previous one is back
        // before any check reports.
        const QtMessageHandler previous = qInstallMessageHandler(keepMessage);
        ThumbnailPng::decode(c.bytes);
        qInstallMessageHandler(previous);
        EXPECT_EQ(logged.size(), c.lines) << c.name << ": " << qPrintable(logged.join('|'));
        for (const QString& line : logged) {
            EXPECT_TRUE(line.startsWith(QLatin1String("mirevo: a stored thumbnail is damaged")))
                << qPrintable(line);
            EXPECT_FALSE(line.contains(QLatin1String("libpng"))) << qPrintable(line);
        }
    }
}
