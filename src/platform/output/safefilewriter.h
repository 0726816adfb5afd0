#pragma once
#include <QByteArray>
#include <QString>

namespace mirevo {

// Puts bytes at a path the way the user means it. A regular file (or a link to one) is replaced
// atomically: a temporary file beside it, flushed to disk, renamed into place, so a failure
// leaves the old file whole and a link stays a link. A device or a pipe (or a link to one) is
// written to directly, as cp would, and never renamed over. A folder or a socket is refused.
class SafeFileWriter {
public:
    // True only when every byte reached the destination.
    static bool writeFile(const QString& path, const QByteArray& bytes);
};

}  // namespace mirevo
