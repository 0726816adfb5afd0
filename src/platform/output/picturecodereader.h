#pragma once
#include <atomic>

#include <QByteArray>
#include <QString>

namespace mirevo {

// Finds the magic code a picture written by Mirevo carries: its XMP property, else its PNG
// "MagicCode" text entry. Checks nothing about the code itself. Pictures come from anyone: the
// file is read within kMaxFileBytes and scanned by our own bounded readers (no image decoder,
// no exiv2), so a hostile file costs at most a read of that size.
class PictureCodeReader {
public:
    enum class Outcome {
        Found,
        Unreadable,
        NotAPicture,
        NoCode,
        NotAFile,     // a FIFO, a device, a folder
        TooLarge,     // over kMaxFileBytes
        Damaged,      // detail: what is wrong
        CannotCarry,  // a format with no code Mirevo reads; detail: which ("an MP4 video")
        Cancelled,
    };
    struct Result {
        Outcome outcome = Outcome::NoCode;
        QString code;
        QString detail;
        QString title = {};  // a PNG's "Title" entry, found or not
    };

    static Result fromBytes(const QByteArray& encoded);
    // `cancel`, when given, is looked at between the steps.
    static Result fromFile(const QString& path, const std::atomic<bool>* cancel = nullptr);

    // One line for the outcome, after the file's name ("carries no magic code").
    static QString describe(const Result& result);

    static constexpr qint64 kMaxFileBytes = 256 * 1024 * 1024;
};

}  // namespace mirevo
