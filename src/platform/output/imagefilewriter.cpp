/*
 * Encodes a QImage as PNG, JPEG, WebP or TIFF with metadata and delivers it as bytes, through a
 * callback or into a file. The table kFormats drives name lookup, suffixes, filters and default
 * quality. JPEG, WebP and TIFF go straight through slowEncodedImage, where Qt's writer encodes in
 * memory and exiv2 then adds its entries; PNG goes to PngEncoder, which gets that same function as
 * a callback. saveImage runs writeImage inside SafeFileWriter.
 */
#include "platform/output/imagefilewriter.h"

#include <cmath>

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>

#include "platform/output/exivmetadata.h"
#include "platform/output/pngencoder.h"
#include "platform/output/safefilewriter.h"

namespace mirevo {

namespace {
// defaultQuality doubles as the lossy flag: isLossy() and the quality branch of slowEncodedImage
// both test it for >= 0.
struct FormatEntry {
    ImageFileWriter::FileFormat format;
    const char* name;         // --format's word, and Qt's writer format
    const char* description;  // the save panel's filter
    QStringList suffixes;     // the first is given to names without one
    int defaultQuality;       // -1: not lossy
};

// PNG has to stay first, because entryFor() falls back to the first row. The row order is also the
// order formatNames() returns.
const FormatEntry kFormats[] = {
    {ImageFileWriter::FileFormat::PNG, "png", "PNG image", {"png"}, -1},
    {ImageFileWriter::FileFormat::JPEG,
     "jpeg",
     "JPEG image",
     {"jpg", "jpeg"},
     ImageFileWriter::kJpegQuality},
    {ImageFileWriter::FileFormat::WebP,
     "webp",
     "WebP image",
     {"webp"},
     ImageFileWriter::kWebpQuality},
    {ImageFileWriter::FileFormat::TIFF, "tiff", "TIFF image", {"tif", "tiff"}, -1},
};

const FormatEntry& entryFor(ImageFileWriter::FileFormat format) {
    for (const FormatEntry& e : kFormats)
        if (e.format == format) return e;
    return kFormats[0];
}

// Rounded to the nearest whole number: 100 dpi is 3937.008 dots per metre, stored as 3937.
// slowEncodedImage turns that back into 99.9998, which rounds to 100 again.
int dotsPerMeter(int dotsPerInch) { return static_cast<int>(std::lround(dotsPerInch / 0.0254)); }

// Changes the picture only when it must: a caller holding the only reference avoids a copy by
// setting the resolution itself.
QImage withResolution(const QImage& image, const ImageEncodeOptions& options) {
    QImage picture = image;
    if (options.dotsPerInch == 0) return picture;
    const int dpm = dotsPerMeter(options.dotsPerInch);
    // Comparing first matters because the setters detach an image whose pixels are shared, which
    // copies all of them.
    if (picture.dotsPerMeterX() != dpm || picture.dotsPerMeterY() != dpm) {
        picture.setDotsPerMeterX(dpm);
        picture.setDotsPerMeterY(dpm);
    }
    return picture;
}
}  // namespace

std::optional<ImageFileWriter::FileFormat> ImageFileWriter::fileFormatNamed(const QString& name) {
    for (const FormatEntry& e : kFormats) {
        // The name is tried before the suffixes: "jpeg" matches here, while "jpg" and "tif" are
        // found only in the suffix list. An empty name matches neither and ends as nullopt, which
        // fileFormatForPath turns into PNG.
        if (name.compare(QLatin1String(e.name), Qt::CaseInsensitive) == 0) return e.format;
        for (const QString& suffix : e.suffixes)
            if (name.compare(suffix, Qt::CaseInsensitive) == 0) return e.format;
    }
    return std::nullopt;
}

ImageFileWriter::FileFormat ImageFileWriter::fileFormatForPath(const QString& path) {
    // Any case of any spelling: "photo.JPG" must not hold PNG data under a JPEG name.
    return fileFormatNamed(QFileInfo(path).suffix()).value_or(FileFormat::PNG);
}

QStringList ImageFileWriter::formatNames() {
    QStringList names;
    for (const FormatEntry& e : kFormats) names << QLatin1String(e.name);
    return names;
}

QString ImageFileWriter::formatName(FileFormat format) {
    return QLatin1String(entryFor(format).name);
}

QString ImageFileWriter::preferredSuffix(FileFormat format) {
    return entryFor(format).suffixes.first();
}

QString ImageFileWriter::nameFilter(FileFormat format) {
    const FormatEntry& e = entryFor(format);
    QStringList patterns;
    for (const QString& s : e.suffixes) patterns << QStringLiteral("*.") + s;
    // Upper-case patterns are listed too, so that a filter matched with regard to case still shows
    // "photo.JPG". A mixed spelling such as "Jpg" is not covered.
    for (const QString& s : e.suffixes) patterns << QStringLiteral("*.") + s.toUpper();
    return QStringLiteral("%1 (%2)").arg(QLatin1String(e.description), patterns.join(u' '));
}

bool ImageFileWriter::isLossy(FileFormat format) { return entryFor(format).defaultQuality >= 0; }

bool ImageFileWriter::canWrite(FileFormat format) {
    return QImageWriter::supportedImageFormats().contains(entryFor(format).name);
}

std::optional<QByteArray> ImageFileWriter::encodedImage(const QImage& image, FileFormat format,
                                                        const ImageMetadata& metadata,
                                                        const EncodeOptions& options) {
    if (image.isNull()) return std::nullopt;
    // Only the PNG path uses options.threads; slowEncodedImage ignores it.
    if (format != FileFormat::PNG) return slowEncodedImage(image, format, metadata, options);
    // The stand-in copies the resolution from the picture, so it must be set here already.
    return PngEncoder::encoded(
        withResolution(image, options),
        [&](const QImage& part) { return slowEncodedImage(part, format, metadata, options); },
        options.threads);
}

bool ImageFileWriter::writeImage(const QImage& image, FileFormat format,
                                 const ImageMetadata& metadata, const EncodeOptions& options,
                                 const std::function<bool(const char*, size_t)>& write) {
    if (image.isNull()) return false;
    if (format == FileFormat::PNG)
        return PngEncoder::write(
            withResolution(image, options),
            [&](const QImage& part) { return slowEncodedImage(part, format, metadata, options); },
            write, options.threads);
    const auto bytes = slowEncodedImage(image, format, metadata, options);
    // Missing or empty bytes return false before write is called, so a failed encoding sends
    // nothing to the destination. Otherwise write is called once with the whole file.
    return bytes && !bytes->isEmpty() && write(bytes->constData(), size_t(bytes->size()));
}

std::optional<QByteArray> ImageFileWriter::slowEncodedImage(const QImage& image, FileFormat format,
                                                            const ImageMetadata& metadata,
                                                            const EncodeOptions& options) {
    if (image.isNull()) return std::nullopt;
    // 0 passes on purpose: it keeps the picture's own resolution.
    if (options.dotsPerInch < 0 || options.dotsPerInch > EncodeOptions::kMaxDotsPerInch)
        return std::nullopt;
    const FormatEntry& entry = entryFor(format);
    const QImage picture = withResolution(image, options);
    QByteArray bytes;
    {
        // The inner block destroys the writer and closes the buffer before bytes is read for exiv2
        // below.
        QBuffer buffer(&bytes);
        if (!buffer.open(QIODevice::WriteOnly)) return std::nullopt;
        // The format is named explicitly because a buffer has no file name to derive it from.
        QImageWriter writer(&buffer, entry.name);
        if (entry.defaultQuality >= 0) {
            // 0 is a valid quality, so the test is >= 0: for JPEG, -1 gives 80 while 0 stays 0.
            // TIFF enters neither branch, so a quality given for it has no effect.
            writer.setQuality(options.quality >= 0 ? options.quality : entry.defaultQuality);
        } else if (format == FileFormat::PNG) {
            const QString signature = metadata.productSignature();
            // Text entries have to be set before write(), which puts them into the file.
            writer.setText(QStringLiteral("Software"), signature);
            writer.setText(QStringLiteral("Copyright"), metadata.copyrightLine);
            writer.setText(QStringLiteral("Author"), metadata.productName);
            writer.setText(QStringLiteral("Title"),
                           metadata.title.isEmpty() ? metadata.productName : metadata.title);
            writer.setText(QStringLiteral("iTXt"), signature);
            if (!metadata.magicCode.isEmpty())
                writer.setText(QStringLiteral("MagicCode"), metadata.magicCode);
            // Description is written by exiv2 below, which replaces any Description chunk.
        }
        if (!writer.write(picture)) return std::nullopt;
    }
    ExivMetadata::Entries entries;
    entries.exifUserComment = metadata.productSignature();
    entries.iptcOriginatingProgram = metadata.productName;
    entries.iptcProgramVersion = metadata.programVersion;
    entries.iptcByline = metadata.productName;
    entries.iptcCopyrightNotice = metadata.copyrightLine;
    entries.xmpMagicCode = metadata.magicCode;
    // Read back from the picture rather than from the options, so the Exif resolution is also
    // right when dotsPerInch is 0 and the picture keeps its own. A picture without a resolution
    // yields 0, which means no Exif resolution.
    entries.dotsPerInch = static_cast<int>(std::lround(picture.dotsPerMeterX() * 0.0254));
    // Stays unset for the other formats. For PNG it is set even when the description is empty, and
    // an optional holding an empty string differs from none.
    if (format == FileFormat::PNG) entries.pngDescription = metadata.description;
    entries.pixelWidth = picture.width();
    entries.pixelHeight = picture.height();
    // When exiv2 fails the result is none, although the picture itself was encoded: a file is not
    // delivered without its metadata.
    return ExivMetadata::withEntries(bytes, entries);
}

bool ImageFileWriter::saveImage(const QImage& image, const QString& path,
                                const ImageMetadata& metadata) {
    return saveImage(image, path, fileFormatForPath(path), metadata, EncodeOptions());
}

bool ImageFileWriter::saveImage(const QImage& image, const QString& path, FileFormat format,
                                const ImageMetadata& metadata, const EncodeOptions& options) {
    // Refused before SafeFileWriter is involved, so a null picture does not touch the destination.
    if (path.isEmpty() || image.isNull()) return false;
    // The lambda passes on writeImage's result, so a failed encoding and a failed write both reach
    // writeFile as false.
    return SafeFileWriter::writeFile(path, [&](const SafeFileWriter::Writer& write) {
        return writeImage(image, format, metadata, options, write);
    });
}

QString ImageFileWriter::writeFailureMessageForPath(const QString& path) {
    // Both values go into one arg() call, which replaces the markers in a single pass. With two
    // chained calls, a file named "a%2.png" would have its own "%2" replaced by the path.
    return QString::fromUtf8(kWriteFailureMessageFormat)
        .arg(QFileInfo(path).fileName(), QFileInfo(path).absoluteFilePath());
}

}  // namespace mirevo
