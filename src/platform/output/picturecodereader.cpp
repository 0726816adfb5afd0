/*
 * Looks for a magic code in encoded picture bytes, first among the entries ExivMetadata reads,
 * then in the text QImageReader finds; fromFile loads the bytes and passes them on.
 */
#include "platform/output/picturecodereader.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

#include "platform/output/exivmetadata.h"

namespace mirevo {

PictureCodeReader::Result PictureCodeReader::fromBytes(const QByteArray& encoded) {
    const auto entries = ExivMetadata::entriesOf(encoded);
    // A code of spaces alone counts as missing, so the text entry still gets its turn.
    if (entries && !entries->xmpMagicCode.trimmed().isEmpty())
        return {Outcome::Found, entries->xmpMagicCode.trimmed()};
    QBuffer buffer;
    buffer.setData(encoded);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Only the header is read for the text: a huge picture is never decoded here.
    if (!entries && !reader.canRead()) return {Outcome::NotAPicture, {}};
    const QString text = reader.text(QStringLiteral("MagicCode")).trimmed();
    if (!text.isEmpty()) return {Outcome::Found, text};
    return {Outcome::NoCode, {}};
}

PictureCodeReader::Result PictureCodeReader::fromFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {Outcome::Unreadable, {}};
    const QByteArray bytes = file.readAll();
    // readAll returns whatever it got before an error, so this check keeps a partial file from
    // being searched.
    if (file.error() != QFileDevice::NoError) return {Outcome::Unreadable, {}};
    return fromBytes(bytes);
}

}  // namespace mirevo
