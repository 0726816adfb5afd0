/*
 * Encodes a small generated picture, to a file or to a byte array, and reads the result back to
 * check signature, pixels, resolution and embedded metadata. ImageFileWriter makes the bytes,
 * ExivMetadata reads the Exif, IPTC and XMP entries out of them, and QImage decodes them
 * separately for size, pixels and PNG texts. Most expected entries are computed from the same
 * ImageMetadata that was passed in, so they follow its defaults and any changes a test makes.
 * Tests that write files do so in a QTemporaryDir of their own and share nothing on disk.
 */
#include "platform/output/imagefilewriter.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/output/exivmetadata.h"

using namespace mirevo;

namespace {
// Red grows with x (0 to 230) and green with y (0 to 225), so a flipped, shifted or cropped result
// would not compare equal. The four leftmost columns are fully transparent, and a premultiplied
// format stores those as zeros whatever their colour was, which is why comparisons are made in
// this same format.
QImage samplePicture() {
    QImage image(24, 16, QImage::Format_RGBA8888_Premultiplied);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixelColor(x, y, QColor(x * 10, y * 15, 90, x < 4 ? 0 : 255));
    return image;
}
// A file that cannot be opened gives an empty array, which then fails the caller's signature
// check.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
// Looks at the content and not the name, so a PNG written under a .jpg name would be caught.
bool isJpegData(const QByteArray& b) { return b.startsWith("\xff\xd8\xff"); }
// The signature contains no zero byte, so the plain C string is compared over its full eight
// bytes.
bool isPngData(const QByteArray& b) { return b.startsWith("\x89PNG\r\n\x1a\n"); }

// ASSERT_TRUE returns from this helper alone: it guards the dereferences below, while the calling
// test carries on after the failure. The user comment has to be name and address joined by a comma
// and a space, the same form as the PNG signature text.
void expectMirevoEntries(const QByteArray& bytes, const ImageMetadata& meta) {
    const auto entries = ExivMetadata::entriesOf(bytes);
    ASSERT_TRUE(entries.has_value());
    EXPECT_EQ(entries->exifUserComment, meta.productName + ", " + meta.webAddress);
    EXPECT_EQ(entries->iptcOriginatingProgram, meta.productName);
    EXPECT_EQ(entries->iptcProgramVersion, meta.programVersion);
    EXPECT_EQ(entries->iptcByline, meta.productName);
    EXPECT_EQ(entries->iptcCopyrightNotice, meta.copyrightLine);
}
}  // namespace

TEST(ImageFileWriter, PngCarriesExifIptcAndTheSixTextEntriesAndKeepsItsPixels) {
    QTemporaryDir dir;
    ImageMetadata meta;
    // The last letter is outside ASCII, so the Description check further down also covers the text
    // encoding.
    meta.description =
        QString::fromUtf8("Wavy Zoom:0.50 Waff:none RipF:1.0 LnsB:0.0 Cool No Symmetry \u00e9");
    const QString path = dir.filePath("pattern.png");
    const QImage picture = samplePicture();
    ASSERT_TRUE(ImageFileWriter::saveImage(picture, path, meta));

    const QByteArray bytes = fileBytes(path);
    ASSERT_TRUE(isPngData(bytes));
    expectMirevoEntries(bytes, meta);
    EXPECT_EQ(meta.copyrightLine, QString::fromUtf8("\u00a9 2026 The Mirevo developers"));

    const QImage back(path);
    ASSERT_FALSE(back.isNull());
    const QString signature = QStringLiteral("Mirevo, https://mirevo.org");
    EXPECT_EQ(back.text("Software"), signature);
    EXPECT_EQ(back.text("Copyright"), meta.copyrightLine);
    EXPECT_EQ(back.text("Description"), meta.description);
    EXPECT_EQ(back.text("Author"), "Mirevo");
    EXPECT_EQ(back.text("Title"), "Mirevo");
    EXPECT_EQ(back.text("iTXt"), signature);

    EXPECT_EQ(back.size(), picture.size());
    EXPECT_TRUE(back.hasAlphaChannel());
    // QImage equality also compares the pixel format, and the decoder picks its own, so the
    // picture is converted back before comparing.
    EXPECT_EQ(back.convertToFormat(QImage::Format_RGBA8888_Premultiplied), picture);
}

TEST(ImageFileWriter, JpegByExtensionInAnyCaseCarriesExifAndIptcButNoPngText) {
    QTemporaryDir dir;
    const ImageMetadata meta;
    // The format comes from the path alone; the mixed-case names would come out as PNG if the
    // extension were compared exactly.
    for (const char* name : {"x.jpg", "x.JPG", "x.jpeg", "x.JpEg"}) {
        const QString path = dir.filePath(name);
        ASSERT_TRUE(ImageFileWriter::saveImage(samplePicture(), path, meta)) << name;
        const QByteArray bytes = fileBytes(path);
        EXPECT_TRUE(isJpegData(bytes)) << name;
        expectMirevoEntries(bytes, meta);
        const QImage back(path);
        EXPECT_EQ(back.size(), QSize(24, 16)) << name;
        EXPECT_TRUE(back.text("Software").isEmpty()) << name;
        EXPECT_TRUE(back.text("Title").isEmpty()) << name;
    }
    // Just the last extension counts and it has to match whole: "x.jpg.png" and "x.jpgx" are both
    // PNG, as is a name with no extension.
    for (const char* name : {"x.png", "x.PNG", "x.jpgx", "x", "x.jpg.png"})
        EXPECT_EQ(ImageFileWriter::fileFormatForPath(name), ImageFileWriter::FileFormat::PNG)
            << name;
}

TEST(ImageFileWriter, OtherMakersTextsAreWrittenAsGiven) {
    QTemporaryDir dir;
    ImageMetadata meta;
    // Mixes a letter that fits in Latin-1 with two characters that do not, so Exif and IPTC have
    // to carry full Unicode in both file types.
    meta.productName = QString::fromUtf8("Mir\u00e9vo \u65e5\u672c");
    meta.webAddress = "https://example.org/m";
    meta.copyrightLine = QString::fromUtf8("\u00a9 2030 Someone \u00c5");
    for (const char* name : {"o.png", "o.jpg"}) {
        const QString path = dir.filePath(name);
        ASSERT_TRUE(ImageFileWriter::saveImage(samplePicture(), path, meta)) << name;
        expectMirevoEntries(fileBytes(path), meta);
    }
    EXPECT_EQ(QImage(dir.filePath("o.png")).text("Title"), meta.productName);
}

TEST(ImageFileWriter, FailureReturnsFalseAndLeavesTheDestinationAlone) {
    QTemporaryDir dir;
    // A folder that cannot exist: its parent is a plain file.
    const QString blocker = dir.filePath("plain-file");
    {
        // The inner scope closes the file, so a plain file really stands at this path before names
        // are built beneath it.
        QFile f(blocker);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    for (const char* name : {"a.png", "a.jpg"}) {
        const QString path = blocker + "/" + name;
        EXPECT_FALSE(ImageFileWriter::saveImage(samplePicture(), path)) << name;
        EXPECT_FALSE(QFile::exists(path)) << name;
    }
    // Here the parent is merely absent. The writer does not create missing folders; it reports
    // failure.
    EXPECT_FALSE(ImageFileWriter::saveImage(samplePicture(), dir.filePath("missing/a.png")));
    EXPECT_FALSE(QFile::exists(dir.filePath("missing/a.png")));

    // A picture that cannot be encoded leaves an existing file as it was.
    const QString existing = dir.filePath("keep.png");
    ASSERT_TRUE(ImageFileWriter::saveImage(samplePicture(), existing));
    const QByteArray before = fileBytes(existing);
    // A null QImage has no pixels to encode. The call has to fail before the destination is opened
    // for truncation or replaced, or the bytes read before it would no longer match.
    EXPECT_FALSE(ImageFileWriter::saveImage(QImage(), existing));
    EXPECT_EQ(fileBytes(existing), before);
    // The two are plain-file and keep.png. Hidden names are counted too, so a temporary file with
    // a leading dot would also show up.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);  // no leftovers
}

TEST(ImageFileWriter, WriteFailureMessageNamesTheFileAndItsPath) {
    const QString text = ImageFileWriter::writeFailureMessageForPath("/tmp/some dir/p.png");
    EXPECT_EQ(text,
              "There was a problem writing the file 'p.png' to the chosen file path:\n"
              "/tmp/some dir/p.png\n\nPlease choose a different destination folder and try "
              "again.");
}

TEST(ImageFileWriter, EveryFormatCarriesTheCodeTheResolutionAndTheEntries) {
    ImageMetadata meta;
    meta.magicCode = QStringLiteral("cadp-ataa-gdaj-aaaa-jxaa-wjet-aaaa-aaaa-aaaa-aa");
    struct Case {
        ImageFileWriter::FileFormat format;
        const char* qtFormat;
        int dpi;
    };
    using F = ImageFileWriter::FileFormat;
    // PNG appears twice, once with a set resolution and once with 0. The four nonzero values all
    // differ, so a resolution fixed in the code could not pass for every format.
    for (const Case& c :
         {Case{F::PNG, "png", 300}, Case{F::JPEG, "jpeg", 72}, Case{F::WebP, "webp", 600},
          Case{F::TIFF, "tiff", 254}, Case{F::PNG, "png", 0}}) {
        // Adding the number to the name gives "png300" and "png0", which tells the two PNG rows
        // apart in a failure message.
        SCOPED_TRACE(c.qtFormat + std::to_string(c.dpi));
        ImageFileWriter::EncodeOptions options;
        options.dotsPerInch = c.dpi;
        const auto bytes = ImageFileWriter::encodedImage(samplePicture(), c.format, meta, options);
        ASSERT_TRUE(bytes.has_value());
        const auto entries = ExivMetadata::entriesOf(*bytes);
        ASSERT_TRUE(entries.has_value());
        // WebP has no place for IPTC: its Exif and XMP say who made it.
        if (c.format != F::WebP)
            expectMirevoEntries(*bytes, meta);
        else
            EXPECT_EQ(entries->exifUserComment, meta.productSignature());
        EXPECT_EQ(entries->xmpMagicCode, meta.magicCode);
        // 0 keeps the picture's own resolution.
        const int dpi = c.dpi == 0 ? qRound(samplePicture().dotsPerMeterX() * 0.0254) : c.dpi;
        // QImage keeps whole dots per metre, so the way back must round: 300 dpi is 11811.02 per
        // metre, stored as 11811, and 11811 * 0.0254 = 299.9994 rounds to 300 again.
        EXPECT_EQ(entries->dotsPerInch, dpi);
        // Qt decodes WebP and TIFF through image format plugins. Without them the picture is null
        // and the next assertion ends the test.
        const QImage back = QImage::fromData(*bytes, c.qtFormat);
        ASSERT_FALSE(back.isNull());
        EXPECT_EQ(back.size(), samplePicture().size());
        if (c.format == F::PNG) {
            EXPECT_EQ(back.text(QStringLiteral("MagicCode")), meta.magicCode);
            // The fast path takes its chunks from the slow one: the same texts.
            const QImage slow = QImage::fromData(
                ImageFileWriter::slowEncodedImage(samplePicture(), c.format, meta, options)
                    .value_or(QByteArray()),
                "png");
            // If the slow encoding failed, value_or hands over an empty array, the image is null
            // and has no keys, and this comparison fails.
            EXPECT_EQ(back.textKeys(), slow.textKeys());
            EXPECT_EQ(back.dotsPerMeterX(), slow.dotsPerMeterX());
        }
        // For WebP the resolution is checked through the metadata entries above and not through
        // QImage.
        if (c.format != F::WebP) {
            EXPECT_EQ(qRound(back.dotsPerMeterX() * 0.0254), dpi);
        }
        // The lossless formats keep every pixel, partly transparent ones included.
        if (c.format == F::PNG || c.format == F::TIFF) {
            // Alpha runs from 0 to 253 in steps of 11, so column 0 is transparent and no column is
            // fully opaque. PNG stores colours without premultiplied alpha, so this picture has to
            // survive the division by alpha on writing and the multiplication on reading without
            // being off by one.
            QImage graded(24, 16, QImage::Format_RGBA8888_Premultiplied);
            for (int y = 0; y < graded.height(); ++y)
                for (int x = 0; x < graded.width(); ++x)
                    graded.setPixelColor(x, y, QColor(x * 10, y * 15, 90, x * 11));
            const auto encoded = ImageFileWriter::encodedImage(graded, c.format, meta, options);
            ASSERT_TRUE(encoded.has_value());
            EXPECT_EQ(QImage::fromData(*encoded, c.qtFormat)
                          .convertToFormat(QImage::Format_RGBA8888_Premultiplied),
                      graded);
        }
    }
}

TEST(ImageFileWriter, FormatsAreNamedByTheirWordsAndExtensionsInAnyCase) {
    using F = ImageFileWriter::FileFormat;
    // A name that is unknown or empty gives nullopt, so a caller can tell a wrong word from a real
    // choice.
    const std::pair<const char*, std::optional<F>> cases[] = {
        {"png", F::PNG},  {"JPG", F::JPEG},  {"jpeg", F::JPEG},     {"WebP", F::WebP},
        {"tif", F::TIFF}, {"TIFF", F::TIFF}, {"gif", std::nullopt}, {"", std::nullopt}};
    for (const auto& [name, format] : cases)
        EXPECT_EQ(ImageFileWriter::fileFormatNamed(QString::fromLatin1(name)), format) << name;
    EXPECT_EQ(ImageFileWriter::fileFormatForPath(QStringLiteral("a/b.Tiff")), F::TIFF);
    // Unlike fileFormatNamed, which has no answer for "gif", the path lookup falls back to PNG.
    EXPECT_EQ(ImageFileWriter::fileFormatForPath(QStringLiteral("a/b.gif")), F::PNG);
    EXPECT_FALSE(ImageFileWriter::isLossy(F::PNG));
    EXPECT_TRUE(ImageFileWriter::isLossy(F::WebP));
}
