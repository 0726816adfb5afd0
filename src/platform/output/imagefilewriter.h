#pragma once
#include <QByteArray>
#include <QImage>
#include <QString>
#include <optional>

#include "platform/output/imagemetadata.h"

namespace mirevo {

// Writes a picture as a PNG or JPEG file carrying Mirevo's identifying metadata: the Exif user
// comment and four IPTC datasets in both, and six text entries in PNG files.
//
// The file's extension chooses the format: "jpg" or "jpeg" in any case give JPEG at quality 80,
// anything else PNG. A picture is encoded completely in memory and reaches its destination
// through SafeFileWriter: a regular file is replaced atomically, a device or pipe written to.
class ImageFileWriter {
public:
    enum class FileFormat { PNG, JPEG };
    static constexpr int kJpegQuality = 80;

    static FileFormat fileFormatForPath(const QString& path);

    // The encoded file contents, metadata included; none when the picture cannot be encoded.
    static std::optional<QByteArray> encodedImage(const QImage& image, FileFormat format,
                                                  const ImageMetadata& metadata);
    // The same through Qt's writer and exiv2 alone, one thread: what the PNG fast path matches.
    static std::optional<QByteArray> slowEncodedImage(const QImage& image, FileFormat format,
                                                      const ImageMetadata& metadata);

    // True when every byte reached the destination.
    static bool saveImage(const QImage& image, const QString& path,
                          const ImageMetadata& metadata = ImageMetadata());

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
