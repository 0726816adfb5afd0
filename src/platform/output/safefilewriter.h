#pragma once
#include <cstddef>
#include <functional>

#include <QByteArray>
#include <QString>

namespace mirevo {

// Puts bytes at a path the way the user means it. A regular file (or a link to one) is replaced
// atomically: a temporary file beside it, flushed to disk, renamed into place, so a failure
// leaves the old file whole and a link stays a link. A device or a pipe (or a link to one) is
// written to directly, as cp would, and never renamed over. A folder or a socket is refused.
//
// A replaced file keeps its owner and group where this process may give them (as root). A file
// with other hard links is written in place, so every name still shows the same file: the new
// contents are first made whole beside it, then copied over it, and a note says so.
class SafeFileWriter {
public:
    // Takes the next bytes; false when they could not be written.
    using Writer = std::function<bool(const char* data, size_t size)>;
    // Makes the contents, handing them to the writer as they come; false when it failed, and
    // then a replaced file stays as it was.
    using Producer = std::function<bool(const Writer& write)>;

    // True only when every byte reached the destination.
    static bool writeFile(const QString& path, const QByteArray& bytes);
    // The same for contents made while they are written, so they need never be whole in memory.
    static bool writeFile(const QString& path, const Producer& produce);

    // What the last write on this thread did out of the ordinary (a file written in place
    // because it has other hard links), once; empty when nothing.
    static QString takeNote();
};

}  // namespace mirevo
