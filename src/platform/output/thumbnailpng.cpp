#include "platform/output/thumbnailpng.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>

#include "platform/output/decodermessages.h"
#include "platform/output/exivmetadata.h"
#include "platform/output/pngintegrity.h"
#include "platform/output/thumbnailchunkfilter.h"

namespace mirevo {

std::optional<QByteArray> ThumbnailPng::encode(const QImage& image, const ImageMetadata& metadata) {
    if (image.isNull()) return std::nullopt;
    QByteArray png;
    {
        QBuffer buffer(&png);
        if (!buffer.open(QIODevice::WriteOnly)) return std::nullopt;
        QImageWriter writer(&buffer, "png");
        if (!writer.write(image)) return std::nullopt;
    }
    ExivMetadata::Entries entries;
    entries.exifUserComment = metadata.webAddress;
    return ExivMetadata::withEntries(png, entries);
}

std::optional<QImage> ThumbnailPng::decode(const QByteArray& data) {
    // Only PNG reaches Qt: every other plugin it has would face stored bytes too.
    if (!data.startsWith("\x89PNG\r\n\x1a\n")) return std::nullopt;
    const auto bounded = ThumbnailChunkFilter::filtered(data);
    if (!bounded) return std::nullopt;
    // libpng prints its errors itself: a damaged picture is told here, once, and not decoded.
    const QString damage = PngIntegrity::damage(*bounded, qint64(kThumbnailAllocationLimitMB) << 21);
    if (!damage.isEmpty()) {
        qWarning("mirevo: a stored thumbnail is damaged (%s); it is left out", qPrintable(damage));
        return std::nullopt;
    }
    QBuffer buffer;
    buffer.setData(*bounded);
    if (!buffer.open(QIODevice::ReadOnly)) return std::nullopt;
    QImageReader reader(&buffer, "png");
    reader.setAutoDetectImageFormat(false);
    // A few stored bytes can declare a huge picture (a 35-byte GIF of 5000 x 5000 pixels), and
    // every bookmark keeps its thumbnail: no thumbnail gets more than a thumbnail's memory.
    reader.setAllocationLimit(kThumbnailAllocationLimitMB);
    QImage image;
    bool read = false;
    QString said;
    {
        DecoderMessages messages;
        read = reader.read(&image) && !image.isNull();
        said = messages.first();
    }
    if (!said.isEmpty())
        qWarning("mirevo: a stored thumbnail is damaged (%s)%s", qPrintable(said),
                 read ? "" : "; it is left out");
    if (!read) return std::nullopt;
    return image;
}

}  // namespace mirevo
