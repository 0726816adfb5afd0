#pragma once
#include <cstddef>
#include <functional>
#include <optional>

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

#include "platform/output/imageencodeoptions.h"
#include "platform/output/imagemetadata.h"

namespace mirevo {

// Writes a picture as a PNG, JPEG, WebP or TIFF file carrying Mirevo's identifying metadata: the
// Exif user comment and resolution and the pattern's magic code as XMP in all of them, four
// IPTC datasets in all but WebP (which has no place for them), and seven text entries in PNG
// files.
//
// The file's extension chooses the format unless the caller names one: "jpg" or "jpeg" in any
// case give JPEG (quality 80 unless told), "webp" WebP, "tif" or "tiff" TIFF, anything else PNG.
// A picture reaches its destination through SafeFileWriter: a regular file is replaced
// atomically, a device or pipe written to. PNG files are written as they are encoded; the other
// formats are encoded completely in memory first.
class ImageFileWriter {
public:
    enum class FileFormat { PNG, JPEG, WebP, TIFF };
    static constexpr int kJpegQuality = 80;
    static constexpr int kWebpQuality = 80;
    using EncodeOptions = ImageEncodeOptions;

    static FileFormat fileFormatForPath(const QString& path);
    // The format a name or extension stands for ("png", "jpg", "jpeg", "webp", "tif", "tiff",
    // any case); none for anything else.
    static std::optional<FileFormat> fileFormatNamed(const QString& name);
    // "png", "jpeg", "webp", "tiff": the names --format takes.
    static QStringList formatNames();
    static QString formatName(FileFormat format);
    // The extension a file of this format is given when its name has none.
    static QString preferredSuffix(FileFormat format);
    // The save panel's filter line, e.g. "JPEG image (*.jpg *.jpeg *.JPG *.JPEG)".
    static QString nameFilter(FileFormat format);
    static bool isLossy(FileFormat format);
    // Whether this Qt has the plugin that writes the format.
    static bool canWrite(FileFormat format);

    // The encoded file contents, metadata included; none when the picture cannot be encoded.
    static std::optional<QByteArray> encodedImage(const QImage& image, FileFormat format,
                                                  const ImageMetadata& metadata,
                                                  const EncodeOptions& options = EncodeOptions());
    // The same handed to write as it is made (a PNG file never whole in memory); false when
    // the picture cannot be encoded or write failed.
    static bool writeImage(const QImage& image, FileFormat format, const ImageMetadata& metadata,
                           const EncodeOptions& options,
                           const std::function<bool(const char* data, size_t size)>& write);
    // The same through Qt's writer and exiv2 alone, one thread: what the PNG fast path matches.
    static std::optional<QByteArray> slowEncodedImage(
        const QImage& image, FileFormat format, const ImageMetadata& metadata,
        const EncodeOptions& options = EncodeOptions());

    // True when every byte reached the destination.
    static bool saveImage(const QImage& image, const QString& path,
                          const ImageMetadata& metadata = ImageMetadata());
    static bool saveImage(const QImage& image, const QString& path, FileFormat format,
                          const ImageMetadata& metadata, const EncodeOptions& options);

    // The write-failure alert (critical, one "OK" button). The message takes the file's name
    // (%1) and its full path (%2); writeFailureMessageForPath fills both.
    static constexpr const char* kWriteFailureTitle = "Could not write file";
    static constexpr const char* kWriteFailureMessageFormat =
        "There was a problem writing the file '%1' to the chosen file path:\n%2\n\n"
        "Please choose a different destination folder and try again.";
    static constexpr const char* kWriteFailureButton = "OK";
    static QString writeFailureMessageForPath(const QString& path);
};

}  // namespace mirevo
