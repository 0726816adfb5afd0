#pragma once
#include <QByteArray>
#include <QString>

namespace mirevo {

// Reads a file someone handed us whole, within a budget: only a regular file, never more than
// `maxBytes`, and without blocking (a FIFO or a device is refused before anything is read).
class BoundedFile {
public:
    enum class Status { Read, Unreadable, NotAFile, TooLarge };
    struct Result {
        Status status = Status::Unreadable;
        QByteArray bytes;
    };

    static Result read(const QString& path, qint64 maxBytes);
};

}  // namespace mirevo
