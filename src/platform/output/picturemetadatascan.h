#pragma once
#include <QByteArray>
#include <QString>

namespace mirevo {

// Finds, in the bytes of a picture someone handed us, the places a magic code can be: the XMP
// packet (PNG, JPEG, WebP, TIFF) and PNG's "MagicCode" text entry, wherever PNG allows text, and
// beside it PNG's "Title" (a bookmark's name).
// Only the structure that leads there is read, every declared size is checked against the bytes
// that follow before anything is taken, and compressed text inflates within one budget per file.
class PictureMetadataScan {
public:
    enum class Kind { Png, Jpeg, WebP, Tiff, Other, Unknown };
    struct Result {
        Kind kind = Kind::Unknown;
        QString otherName;  // Other: what it is ("an MP4 video")
        QByteArray xmp;     // the first XMP packet; empty: none, or refused (see damage)
        QString text;       // PNG's "MagicCode" entry
        QString title;      // PNG's "Title" entry
        QString damage;     // why the scan stopped or refused a part; empty: it did not
    };

    static Result scan(const QByteArray& bytes);

    static constexpr qsizetype kMaxXmpBytes = 1024 * 1024;
    static constexpr qsizetype kMaxInflatedBytes = 1024 * 1024;
};

}  // namespace mirevo
