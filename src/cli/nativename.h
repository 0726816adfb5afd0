#pragma once
#include <functional>

#include <QByteArray>
#include <QString>

namespace mirevo {

namespace cli {

// File names are bytes. Qt reads them as UTF-8 and writes U+FFFD back for what is not, so a
// name such as "bad\xff.png" would become another file. Arguments keep every byte: what is not
// UTF-8 becomes U+DC80..U+DCFF (lone surrogates, which UTF-8 text never yields), and
// nativeName gives the bytes back.
QString argumentText(const char* bytes);
QByteArray nativeName(const QString& text);
// Whether Qt's own file functions reach the file text names.
bool isQtReachable(const QString& text);

// Writes the file at path through write(name), given a name Qt can use: path itself, or a new
// hidden name in the same folder that is then renamed to the bytes of path (which must name a
// regular file or nothing). False when anything fails; nothing is left then.
bool writeUnderQtName(const QString& path, const std::function<bool(const QString&)>& write);

// The file at path for reading with Qt: path itself, or while the returned handle is open a
// /proc/self/fd name of it (opened without blocking, so a FIFO is left for the reader to
// refuse). Empty when it cannot be opened.
class ReadableName {
public:
    explicit ReadableName(const QString& path);
    ~ReadableName();
    ReadableName(const ReadableName&) = delete;
    ReadableName& operator=(const ReadableName&) = delete;

    const QString& name() const { return name_; }

private:
    QString name_;
    int fd_ = -1;
};

}  // namespace cli

}  // namespace mirevo
