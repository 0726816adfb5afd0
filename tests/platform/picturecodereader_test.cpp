// Pictures from anyone: the code reader's answers for well-made and hostile files. Every
// fixture is made here, small ones whole and large ones as sparse files.
#include "platform/output/picturecodereader.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zlib.h>

#include "platform/output/exivmetadata.h"
#include "platform/output/imagefilewriter.h"
#include "platform/output/imagemetadata.h"

using namespace mirevo;
using Outcome = PictureCodeReader::Outcome;

namespace {
// Each fixture with a readable code carries this one, so expectCase can compare any Found result
// with a single value.
const QByteArray kCode = "caep-adaa-dddf-aaaa-jxae-xhas-aaaa-aaaa-aaaa-aa";
// Fixtures pair this URI with different prefixes, and our prefix with a different URI, because in
// XML the URI gives a name its meaning and the prefix is just a local label.
const QByteArray kNamespace = "http://mirevo.org/ns/1.0/";

// PNG stores lengths and checksums with the high byte first. Shifting by hand gives the same bytes
// on any host: 0x80000000 becomes 80 00 00 00.
QByteArray be32(quint32 v) {
    const char b[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    return QByteArray(b, 4);
}
// RIFF sizes and the fields of an "II" TIFF have the low byte first, so 26 becomes 1a 00 00 00.
QByteArray le32(quint32 v) {
    const char b[4] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    return QByteArray(b, 4);
}
// QByteArray(1, c) is one byte of value c, not a number as text; the low byte is then appended. A
// JPEG segment length of 0x0102 becomes 01 02.
QByteArray be16(quint16 v) { return QByteArray(1, char(v >> 8)) + char(v & 0xff); }
// qCompress puts four bytes with the unpacked length before the zlib stream. PNG's compressed text
// holds the bare stream, so those four are cut off.
QByteArray deflated(const QByteArray& bytes) { return qCompress(bytes, 9).mid(4); }

// A well-formed PNG chunk: length, type, data, checksum. The length counts the data alone, while
// the checksum covers type and data, hence the joined `typed`. Rows that need a lying length build
// the chunk by hand from be32 instead.
QByteArray chunk(const char* type, const QByteArray& data) {
    const QByteArray typed = QByteArray(type) + data;
    const auto crc =
        quint32(::crc32(0, reinterpret_cast<const Bytef*>(typed.constData()), uInt(typed.size())));
    return be32(quint32(data.size())) + typed + be32(crc);
}
// The bytes after the keyword are, in order: its terminator, the compression flag, compression
// method 0, and the terminators of an empty language tag and an empty translated keyword. Just the
// text is deflated, so the keyword stays readable in both forms.
QByteArray iTXt(const QByteArray& keyword, const QByteArray& text, bool compressed = false) {
    return chunk("iTXt", keyword + '\0' + char(compressed ? 1 : 0) + '\0' + '\0' + '\0' +
                             (compressed ? deflated(text) : text));
}
QByteArray tEXt(const QByteArray& keyword, const QByteArray& text) {
    return chunk("tEXt", keyword + '\0' + text);
}
// The first null ends the keyword, the second is compression method 0. Unlike iTXt there is no
// flag, since this chunk's text is compressed by definition.
QByteArray zTXt(const QByteArray& keyword, const QByteArray& text) {
    return chunk("zTXt", keyword + '\0' + '\0' + deflated(text));
}

// A real encoder makes the base picture, so the fixtures differ from an ordinary file just in what
// is spliced in. The format must be one Qt has a writer for: without its image plugin nothing is
// written and the helpers below would splice into an empty array.
QByteArray encoded(const char* format) {
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, format).write(image);
    return bytes;
}
// A plain PNG with the chunks put right after IHDR (before IDAT), and `tail` before IEND.
QByteArray png(const QByteArray& head, const QByteArray& tail = {}) {
    const QByteArray plain = encoded("png");
    // The cut at 33 is the 8-byte signature plus the 25 bytes of IHDR (4 length, 4 type, 13 data,
    // 4 checksum). The last 12 bytes are IEND, a chunk without data, so what lies between is IDAT
    // and whatever else the encoder wrote.
    return plain.left(33) + head + plain.mid(33, plain.size() - 33 - 12) + tail + plain.right(12);
}
// A JPEG with the segments put right after SOI.
QByteArray jpeg(const QByteArray& segments) {
    const QByteArray plain = encoded("jpeg");
    // SOI is the two bytes ff d8 and has no length, so the segments go in at offset 2, ahead of
    // the encoder's own.
    return plain.left(2) + segments + plain.mid(2);
}
// The length field counts its own two bytes but not the marker, so 3 bytes of data give 00 05. It
// has 16 bits, which limits `data` to 65533 bytes.
QByteArray segment(unsigned char marker, const QByteArray& data) {
    return QByteArray("\xff") + char(marker) + be16(quint16(data.size() + 2)) + data;
}
// Exif uses the same APP1 marker, so the identifier at the start tells XMP apart. Its closing null
// belongs to the identifier and is added by hand, as a QByteArray made from a literal stops before
// it.
QByteArray xmpSegment(const QByteArray& packet) {
    return segment(0xe1, QByteArray("http://ns.adobe.com/xap/1.0/") + '\0' + packet);
}

// The description goes in as it is, without escaping, so a caller passes well-formed XML and
// declares there any prefix beyond x and rdf.
QByteArray xmp(const QByteArray& description) {
    return "<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>"
           "<x:xmpmeta xmlns:x='adobe:ns:meta/'>"
           "<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>" +
           description + "</rdf:RDF></x:xmpmeta><?xpacket end='w'?>";
}
// Prefix and URI are separate so that a test can bind a strange prefix to our namespace, or our
// prefix to a strange one. The code is written in the attribute form of an XMP property; the
// element form has its own row in the first test.
QByteArray codeAttribute(const QByteArray& prefix, const QByteArray& uri) {
    return xmp("<rdf:Description rdf:about='' xmlns:" + prefix + "='" + uri + "' " + prefix +
               ":MagicCode='" + kCode + "'/>");
}
// The count decides which limit is met. 5000 attributes take about 59 KB, well below the 1 MB
// limit, so their number is what gets refused; 100000 take about 1.29 MB and fail on size first.
QByteArray manyProperties(int count) {
    QByteArray props;
    for (int i = 0; i < count; ++i) props += " p:a" + QByteArray::number(i) + "='x'";
    return xmp("<rdf:Description rdf:about='' xmlns:p='urn:p'" + props + "/>");
}

QByteArray webp(const QByteArray& extra) {
    const QByteArray plain = encoded("webp");
    // The first 12 bytes are "RIFF", the size and "WEBP". They are made anew because the size must
    // cover the added chunk; it counts the four bytes of "WEBP" too, hence the + 4.
    const QByteArray body = plain.mid(12) + extra;
    return "RIFF" + le32(quint32(body.size() + 4)) + "WEBP" + body;
}
// A little-endian TIFF whose one directory holds the XMLPacket tag only.
QByteArray tiff(quint32 declaredCount, const QByteArray& packet, quint32 offset = 26) {
    // The default offset 26 is where the packet lands: 8 bytes of header, then a directory of 2
    // (entry count) + 12 (one entry) + 4 (no next directory). The entry is tag 0x02bc of type 7,
    // plain bytes, so its count is a length in bytes. Count and offset are parameters so that a
    // test can make them disagree with the data.
    return "II*\0"_qba + le32(8) + QByteArray("\x01\x00", 2) + QByteArray("\xbc\x02\x07\x00", 4) +
           le32(declaredCount) + le32(offset) + le32(0) + packet;
}

struct Case {
    const char* name;
    QByteArray bytes;
    Outcome outcome;
    const char* detail = "";  // part of the detail, when there is one
};

// Outcomes are compared as int so that a failure prints numbers. The code is compared just for
// Found, the one outcome that promises one.
void expectCase(const Case& c, const PictureCodeReader::Result& r) {
    EXPECT_EQ(int(r.outcome), int(c.outcome)) << c.name << ": " << qPrintable(r.detail);
    if (c.outcome == Outcome::Found) {
        EXPECT_EQ(r.code.toUtf8(), kCode) << c.name;
    }
    // A substring is enough, so the reader may word the rest of its detail freely, but the phrases
    // in the tables are fixed by these tests.
    EXPECT_TRUE(r.detail.contains(QLatin1String(c.detail))) << c.name << ": " << qPrintable(r.detail);
}
}  // namespace

TEST(PictureCodeReader, FindsTheCodeWhereverAPictureMayCarryIt) {
    const QByteArray ours = codeAttribute("mirevo", kNamespace);
    // The WebP row pads an odd packet with one null, as RIFF chunks take an even number of bytes,
    // while the length field keeps the unpadded size. In the MP4 row the literal is split after
    // \x20 because the f of "ftyp" would otherwise be read as one more hex digit, and the explicit
    // 12 keeps the leading nulls. Videos are told from other non-pictures by their first bytes and
    // get their own outcome.
    const Case cases[] = {
        {"PNG, XMP", png(iTXt("XML:com.adobe.xmp", ours)), Outcome::Found},
        {"PNG, compressed XMP", png(iTXt("XML:com.adobe.xmp", ours, true)), Outcome::Found},
        {"PNG, text before IDAT", png(tEXt("MagicCode", kCode)), Outcome::Found},
        // What ImageMagick's convert makes of our PNG: text after IDAT, no XMP.
        {"PNG, text after IDAT", png({}, tEXt("MagicCode", kCode)), Outcome::Found},
        {"PNG, zTXt after IDAT", png({}, zTXt("MagicCode", kCode)), Outcome::Found},
        {"PNG, iTXt after IDAT", png({}, iTXt("MagicCode", kCode, true)), Outcome::Found},
        {"PNG, any prefix for our namespace", png(iTXt("XML:com.adobe.xmp", codeAttribute("q", kNamespace))),
         Outcome::Found},
        {"PNG, the property as an element",
         png(iTXt("XML:com.adobe.xmp",
                  xmp("<rdf:Description xmlns:m='" + kNamespace + "'><m:MagicCode>" + kCode +
                      "</m:MagicCode></rdf:Description>"))),
         Outcome::Found},
        {"JPEG, XMP", jpeg(xmpSegment(ours)), Outcome::Found},
        {"WebP, XMP", webp("XMP " + le32(quint32(ours.size())) + ours + (ours.size() % 2 ? "\0"_qba : "")),
         Outcome::Found},
        {"TIFF, XMP", tiff(quint32(ours.size()), ours), Outcome::Found},
        {"PNG without a code", png({}), Outcome::NoCode},
        {"JPEG without a code", jpeg({}), Outcome::NoCode},
        {"an MP4", QByteArray("\0\0\0\x20" "ftypisom", 12) + QByteArray(20, '\0'),
         Outcome::CannotCarry, "an MP4 video"},
        {"a WebM", QByteArray("\x1a\x45\xdf\xa3\x9f\x42\x86\x81\x01"), Outcome::CannotCarry,
         "a WebM video"},
        {"text", "no picture", Outcome::NotAPicture},
        {"nothing", {}, Outcome::NotAPicture},
    };
    for (const Case& c : cases) expectCase(c, PictureCodeReader::fromBytes(c.bytes));
}

// A bookmark's picture carries its name as the PNG Title, in whichever text chunk it was written.
TEST(PictureCodeReader, APngsTitleComesWithItsCode) {
    // tEXt is Latin-1, so the single byte e9 must become U+00E9, while iTXt is UTF-8. In the
    // second row the code comes before IDAT and the title after it: a reader that stopped at the
    // code would lose the title. With two titles the earlier one wins.
    const struct {
        const char* name;
        QByteArray bytes;
        QString title;
    } cases[] = {
        {"tEXt, Latin-1", png(tEXt("Title", "Caf\xe9") + tEXt("MagicCode", kCode)), QStringLiteral("Caf\u00e9")},
        {"iTXt, UTF-8, after IDAT", png(tEXt("MagicCode", kCode), iTXt("Title", "Gr\xc3\xbcn \xe2\x98\x85")),
         QStringLiteral("Gr\u00fcn \u2605")},
        {"zTXt", png(zTXt("Title", "Long title") + tEXt("MagicCode", kCode)), QStringLiteral("Long title")},
        {"the first of two", png(tEXt("Title", "first") + tEXt("Title", "second") + tEXt("MagicCode", kCode)),
         QStringLiteral("first")},
        {"none", png(tEXt("MagicCode", kCode)), QString()},
    };
    for (const auto& c : cases) {
        const PictureCodeReader::Result r = PictureCodeReader::fromBytes(c.bytes);
        EXPECT_EQ(int(r.outcome), int(Outcome::Found)) << c.name;
        EXPECT_EQ(r.title, c.title) << c.name;
    }
}

// Each of these once took seconds, gigabytes or the process's XMP namespaces.
TEST(PictureCodeReader, HostilePicturesGetAnAnswerWithoutTheirClaimsBeingBelieved) {
    // This packet does hold our code, so the rows that use it and still expect Damaged show that a
    // limit or a DTD refuses the packet as a whole, even where the code could have been picked
    // out.
    const QByteArray ours = codeAttribute("mirevo", kNamespace);
    QByteArray iccSegments;
    // 12 bytes of identifier and 65000 of filler stay below a segment's 65533. A thousand of them
    // stand before the XMP, so the reader has to step over about 65 MB by their lengths to find
    // the code.
    const QByteArray icc = QByteArray("ICC_PROFILE") + '\0' + QByteArray(65000, 'i');
    for (int i = 0; i < 1000; ++i) iccSegments += segment(0xe2, icc);
    QByteArray comments;
    // About 64 MB of well-formed comments without a code: a long file alone is no damage, so the
    // answer is NoCode.
    for (int i = 0; i < 1600; ++i) comments += segment(0xfe, QByteArray(40000, 'c'));
    // A code already read survives damage further on, hence Found in the second row. The TIFF
    // claiming 100 MB is refused for its size before its bounds are looked at, as the expected
    // detail shows. The offset 0xfffffff0 lies so near the top that adding the packet's length in
    // 32 bits would wrap to a small number and seem to fit. 65535 directory entries would need
    // 786420 bytes, in a file of 10.
    const Case cases[] = {
        // 123 bytes whose iTXt claims 2 GB.
        {"PNG, a chunk claiming 2 GB",
         png(be32(0x80000000u) + "iTXt" + "XML:com.adobe.xmp"), Outcome::Damaged,
         "claims more bytes"},
        {"PNG, a chunk claiming 2 GB after the code", png(tEXt("MagicCode", kCode) + be32(0x7fffff00u) + "tEXt"),
         Outcome::Found},
        {"PNG, 100000 XMP properties", png(iTXt("XML:com.adobe.xmp", manyProperties(100000))),
         Outcome::Damaged, "larger than 1 MB"},
        {"PNG, 5000 properties of one element", png(iTXt("XML:com.adobe.xmp", manyProperties(5000))),
         Outcome::Damaged, "over 1000 attributes"},
        {"PNG, an XMP inflating past 1 MB",
         png(iTXt("XML:com.adobe.xmp", ours + QByteArray(2 * 1024 * 1024, ' '), true)),
         Outcome::Damaged, "larger than 1 MB"},
        {"PNG, a text inflating to 64 MB", png(zTXt("MagicCode", QByteArray(64 << 20, 'A'))),
         Outcome::Damaged, "inflate"},
        {"PNG, our prefix bound to another namespace",
         png(iTXt("XML:com.adobe.xmp", codeAttribute("mirevo", "http://example.org/other/"))),
         Outcome::NoCode},
        {"PNG, an XMP with entities",
         png(iTXt("XML:com.adobe.xmp",
                  "<!DOCTYPE x [<!ENTITY a 'aaaaaaaaaa'><!ENTITY b '&a;&a;&a;&a;&a;&a;'>]>" + ours)),
         Outcome::Damaged, "DTD"},
        {"PNG, cut short", png(tEXt("Comment", "x")).left(40), Outcome::Damaged, "ends before"},
        {"JPEG, 1000 ICC segments (65 MB)", jpeg(iccSegments + xmpSegment(ours)), Outcome::Found},
        {"JPEG, 1600 comments", jpeg(comments), Outcome::NoCode},
        {"JPEG, a segment claiming more than follows", jpeg({}).left(2) + "\xff\xe1\xff\xff" "abc",
         Outcome::Damaged, "claims more"},
        {"JPEG, cut short", "\xff\xd8\xff", Outcome::Damaged},
        {"WebP, a chunk claiming 4 GB", webp("XMP " + le32(0xffffffffu)), Outcome::Damaged,
         "claims more"},
        {"TIFF, an XMP claiming 100 MB", tiff(100 << 20, ours), Outcome::Damaged, "larger than 1 MB"},
        {"TIFF, an XMP past the end", tiff(quint32(ours.size()), ours, 0xfffffff0u), Outcome::Damaged,
         "past the end"},
        {"TIFF, a directory past the end", "II*\0"_qba + le32(0xfffffff0u), Outcome::Damaged,
         "past the end"},
        {"TIFF, 65535 entries declared", "II*\0"_qba + le32(8) + "\xff\xff", Outcome::Damaged,
         "past the end"},
    };
    for (const Case& c : cases) expectCase(c, PictureCodeReader::fromBytes(c.bytes));
}

TEST(PictureCodeReader, FilesAreReadWithinABudgetAndNeverWaitedFor) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Without a size the file is just `bytes`; with one it is stretched, and the added part reads
    // as zeros. Leaving the lambda closes the file, so the bytes are on disk before the path is
    // used.
    const auto write = [&](const char* name, const QByteArray& bytes, qint64 size = -1) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        if (size >= 0) f.resize(size);  // sparse: no disk taken
        return f.fileName();
    };
    // No writer ever opens this pipe, so a plain blocking open for reading would hang the test
    // here.
    const QString fifo = dir.filePath(QStringLiteral("fifo.png"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // A 100 MB XMP chunk: declared and present, so it is read, then refused by its size.
    const qint64 hundredMB = 100 << 20;
    // The chunk ends 21 bytes before the end of the file, since the stretched size adds the whole
    // 100 MB after the keyword and its four nulls, which the length already counts. The claim is
    // therefore true, and the refusal cannot come from a chunk running past the end.
    const QByteArray xmpHead = png({}).left(33) + be32(quint32(hundredMB)) + "iTXt" +
                               "XML:com.adobe.xmp" + QByteArray(4, '\0');
    struct FileCase {
        const char* name;
        QString path;
        Outcome outcome;
    };
    // A path that exists but is no regular file is kept apart from one that cannot be opened. The
    // picture must stay in the first row, as the cancelled read below takes its path from there.
    const FileCase cases[] = {
        {"a picture", write("code.png", png({}, tEXt("MagicCode", kCode))), Outcome::Found},
        {"a FIFO", fifo, Outcome::NotAFile},
        {"a folder", dir.path(), Outcome::NotAFile},
        {"a missing file", dir.filePath(QStringLiteral("missing.png")), Outcome::Unreadable},
        {"300 MB", write("big.png", png({}), 300 << 20), Outcome::TooLarge},
        {"a 100 MB XMP", write("xmp.png", xmpHead, xmpHead.size() + hundredMB + 4), Outcome::Damaged},
    };
    for (const FileCase& c : cases)
        EXPECT_EQ(int(PictureCodeReader::fromFile(c.path).outcome), int(c.outcome)) << c.name;

    // The flag is set before the call and the file is one just answered with Found, so Cancelled
    // can come from the flag alone.
    const std::atomic<bool> cancelled{true};
    EXPECT_EQ(int(PictureCodeReader::fromFile(cases[0].path, &cancelled).outcome),
              int(Outcome::Cancelled));
}

// A file's XMP must not change how Mirevo writes its own: exiv2 keeps namespace prefixes for the
// whole process, and a packet binding "mirevo" elsewhere once re-bound it for every later save.
TEST(PictureCodeReader, AFileBindingOurPrefixElsewhereChangesNothingMirevoWrites) {
    // The order matters: the packet goes through our reader and through exiv2 before anything is
    // saved, since a leaked prefix would show up just in a later save.
    const QByteArray hostile =
        png(iTXt("XML:com.adobe.xmp", codeAttribute("mirevo", "http://example.org/other/")));
    EXPECT_EQ(int(PictureCodeReader::fromBytes(hostile).outcome), int(Outcome::NoCode));
    // exiv2's own reading still serves our metadata checks: it must not leak either.
    ASSERT_TRUE(ExivMetadata::entriesOf(hostile).has_value());
    ImageMetadata metadata;
    metadata.magicCode = QString::fromLatin1(kCode);
    QImage image(4, 4, QImage::Format_RGBA8888_Premultiplied);
    image.fill(Qt::red);
    for (const auto format : {ImageFileWriter::FileFormat::PNG, ImageFileWriter::FileFormat::JPEG}) {
        const auto saved = ImageFileWriter::encodedImage(image, format, metadata);
        ASSERT_TRUE(saved.has_value());
        // The search runs over the encoded file, so it also relies on the packet being stored
        // uncompressed, in PNG as in JPEG.
        EXPECT_TRUE(saved->contains("xmlns:mirevo=\"" + kNamespace + "\""));
        EXPECT_FALSE(saved->contains("example.org"));
        const auto back = PictureCodeReader::fromBytes(*saved);
        EXPECT_EQ(int(back.outcome), int(Outcome::Found));
        EXPECT_EQ(back.code.toUtf8(), kCode);
    }
}

TEST(PictureCodeReader, EveryOutcomeSaysWhatItIsInOneLine) {
    using R = PictureCodeReader::Result;
    EXPECT_EQ(PictureCodeReader::describe(R{Outcome::NoCode, {}, {}}), "carries no magic code");
    EXPECT_EQ(PictureCodeReader::describe(R{Outcome::TooLarge, {}, {}}), "is larger than 256 MB");
    EXPECT_EQ(PictureCodeReader::describe(R{Outcome::Damaged, {}, QStringLiteral("x")}),
              "is damaged: x");
    EXPECT_EQ(PictureCodeReader::describe(R{Outcome::CannotCarry, {}, QStringLiteral("an MP4 video")}),
              "is an MP4 video; codes are read from PNG, JPEG, WebP and TIFF pictures");
    // The loop relies on the outcomes being numbered from 0 without gaps and on Cancelled being
    // the last; one added after it would go unchecked. The detail is left out on purpose, so each
    // line must hold up without it.
    for (int o = 0; o <= int(Outcome::Cancelled); ++o) {
        const QString line = PictureCodeReader::describe(R{Outcome(o), {}, {}});
        EXPECT_FALSE(line.isEmpty()) << o;
        EXPECT_FALSE(line.contains(QLatin1Char('\n'))) << o;
    }
}
