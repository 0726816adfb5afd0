#pragma once
#include <string>

#include <QByteArray>
#include <QFile>
#include <QString>

namespace mirevo::test {

// A word for `sh -c`, whatever it holds.
inline std::string quoted(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// A file's bytes; empty when it cannot be read.
inline QByteArray slurp(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace mirevo::test
