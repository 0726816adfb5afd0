#pragma once
#include <optional>

#include <QByteArray>
#include <QString>

namespace mirevo {

// Finds the magic code a picture written by Mirevo carries: its XMP property, else its PNG
// "MagicCode" text entry. Checks nothing about the code itself.
class PictureCodeReader {
public:
    enum class Outcome { Found, Unreadable, NotAPicture, NoCode };
    struct Result {
        Outcome outcome = Outcome::NoCode;
        QString code;
    };

    static Result fromBytes(const QByteArray& encoded);
    static Result fromFile(const QString& path);
};

}  // namespace mirevo
