#pragma once
#include <optional>

#include <QByteArray>
#include <QString>

namespace mirevo {

// The exiv2 side of our image files: puts Exif, IPTC and XMP entries into encoded PNG, JPEG, WebP
// or TIFF bytes and reads them back. Works on memory only; nothing here touches a file.
class ExivMetadata {
public:
    struct Entries {
        QString exifUserComment;         // empty: no Exif block
        QString iptcOriginatingProgram;  // any empty IPTC entry is left out
        QString iptcProgramVersion;
        QString iptcByline;
        QString iptcCopyrightNotice;
        std::optional<QString> pngDescription;  // PNG only: exiv2 owns the Description chunk
        QString xmpMagicCode;                   // empty: no XMP packet
        int dotsPerInch = 0;                    // 0: no Exif resolution
        // JPEG and TIFF: the picture's size, for the Exif directory the standard requires.
        int pixelWidth = 0;
        int pixelHeight = 0;
    };

    // The encoded picture with the entries written in; none when exiv2 cannot handle it.
    static std::optional<QByteArray> withEntries(const QByteArray& encoded, const Entries& entries);
    // What exiv2 reads from a picture; none when it cannot read it at all.
    static std::optional<Entries> entriesOf(const QByteArray& encoded);
};

}  // namespace mirevo
