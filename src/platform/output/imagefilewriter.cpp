#include "platform/output/imagefilewriter.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>

#include "platform/output/exivmetadata.h"
#include "platform/output/pngencoder.h"
#include "platform/output/safefilewriter.h"

namespace mirevo {

ImageFileWriter::FileFormat ImageFileWriter::fileFormatForPath(const QString& path) {
    const QString ext = QFileInfo(path).suffix();
    // Any case of either spelling: "photo.JPG" must not hold PNG data under a JPEG name.
    if (ext.compare(QLatin1String("jpg"), Qt::CaseInsensitive) == 0 ||
        ext.compare(QLatin1String("jpeg"), Qt::CaseInsensitive) == 0)
        return FileFormat::JPEG;
    return FileFormat::PNG;
}

std::optional<QByteArray> ImageFileWriter::encodedImage(const QImage& image, FileFormat format,
                                                      const ImageMetadata& metadata) {
    if (image.isNull()) return std::nullopt;
    if (format == FileFormat::JPEG) return slowEncodedImage(image, format, metadata);
    return PngEncoder::encoded(image, [&](const QImage& picture) {
        return slowEncodedImage(picture, format, metadata);
    });
}

std::optional<QByteArray> ImageFileWriter::slowEncodedImage(const QImage& image, FileFormat format,
                                                          const ImageMetadata& metadata) {
    if (image.isNull()) return std::nullopt;
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        if (!buffer.open(QIODevice::WriteOnly)) return std::nullopt;
        QImageWriter writer(&buffer, format == FileFormat::JPEG ? "jpeg" : "png");
        if (format == FileFormat::JPEG) {
            writer.setQuality(kJpegQuality);
        } else {
            const QString signature = metadata.productSignature();
            writer.setText(QStringLiteral("Software"), signature);
            writer.setText(QStringLiteral("Copyright"), metadata.copyrightLine);
            writer.setText(QStringLiteral("Author"), metadata.productName);
            writer.setText(QStringLiteral("Title"), metadata.productName);
            writer.setText(QStringLiteral("iTXt"), signature);
            // Description is written by exiv2 below, which replaces any Description chunk.
        }
        if (!writer.write(image)) return std::nullopt;
    }
    ExivMetadata::Entries entries;
    entries.exifUserComment = metadata.productSignature();
    entries.iptcOriginatingProgram = metadata.productName;
    entries.iptcProgramVersion = metadata.programVersion;
    entries.iptcByline = metadata.productName;
    entries.iptcCopyrightNotice = metadata.copyrightLine;
    if (format == FileFormat::PNG) entries.pngDescription = metadata.description;
    return ExivMetadata::withEntries(bytes, entries);
}

bool ImageFileWriter::saveImage(const QImage& image, const QString& path,
                              const ImageMetadata& metadata) {
    if (path.isEmpty()) return false;
    const auto bytes = encodedImage(image, fileFormatForPath(path), metadata);
    if (!bytes || bytes->isEmpty()) return false;
    return SafeFileWriter::writeFile(path, *bytes);
}

QString ImageFileWriter::writeFailureMessageForPath(const QString& path) {
    return QString::fromUtf8(kWriteFailureMessageFormat)
        .arg(QFileInfo(path).fileName(), QFileInfo(path).absoluteFilePath());
}

}  // namespace mirevo
