/*
 * Turns a metadata scan into one outcome and words that outcome for a person. fromFile() reads the
 * file under a size limit, maps read failures to outcomes and passes the bytes to fromBytes(),
 * which prefers a code in the XMP packet to the PNG text entry. Damage is reported only when
 * neither gives a code.
 */
#include "platform/output/picturecodereader.h"

#include <utility>

#include "platform/output/boundedfile.h"
#include "platform/output/picturemetadatascan.h"
#include "platform/output/xmpcodescan.h"

namespace mirevo {

PictureCodeReader::Result PictureCodeReader::fromBytes(const QByteArray& encoded) {
    using Kind = PictureMetadataScan::Kind;
    const PictureMetadataScan::Result scan = PictureMetadataScan::scan(encoded);
    if (scan.kind == Kind::Unknown) return {Outcome::NotAPicture, {}, {}};
    if (scan.kind == Kind::Other) return {Outcome::CannotCarry, {}, scan.otherName};
    // The scan's own damage wins over the XMP reader's, and both are dropped when a code turns up:
    // a PNG cut off after its text entry still gives Found.
    QString damage = scan.damage;
    if (!scan.xmp.isEmpty()) {
        const XmpCodeScan::Result xmp = XmpCodeScan::codeIn(scan.xmp);
        if (!xmp.code.isEmpty()) return {Outcome::Found, xmp.code, {}, scan.title};
        if (damage.isEmpty()) damage = xmp.damage;
    }
    // An entry of nothing but spaces trims to empty and counts as no code.
    const QString text = scan.text.trimmed();
    if (!text.isEmpty()) return {Outcome::Found, text, {}, scan.title};
    if (!damage.isEmpty()) return {Outcome::Damaged, {}, damage};
    return {Outcome::NoCode, {}, {}};
}

PictureCodeReader::Result PictureCodeReader::fromFile(const QString& path,
                                                      const std::atomic<bool>* cancel) {
    // A flag set during the read or the scan takes effect when that step returns, and then
    // replaces its result, even a found code.
    const auto cancelled = [cancel] { return cancel && cancel->load(); };
    const BoundedFile::Result file = BoundedFile::read(path, kMaxFileBytes);
    if (cancelled()) return {Outcome::Cancelled, {}, {}};
    switch (file.status) {
    case BoundedFile::Status::Read:
        break;
    case BoundedFile::Status::NotAFile:
        return {Outcome::NotAFile, {}, {}};
    case BoundedFile::Status::TooLarge:
        return {Outcome::TooLarge, {}, {}};
    case BoundedFile::Status::Unreadable:
        return {Outcome::Unreadable, {}, {}};
    }
    Result result = fromBytes(file.bytes);
    if (cancelled()) return {Outcome::Cancelled, {}, {}};
    return result;
}

QString PictureCodeReader::describe(const Result& result) {
    // A new Outcome needs a row here, or describe() returns an empty string for it.
    static const std::pair<Outcome, const char*> kTexts[] = {
        {Outcome::Found, "carries the magic code %1"},
        {Outcome::Unreadable, "cannot be read"},
        {Outcome::NotAPicture, "is not a picture"},
        {Outcome::NoCode, "carries no magic code"},
        {Outcome::NotAFile, "is not a regular file"},
        {Outcome::TooLarge, "is larger than 256 MB"},
        {Outcome::Damaged, "is damaged: %1"},
        {Outcome::CannotCarry, "is %1; codes are read from PNG, JPEG, WebP and TIFF pictures"},
        {Outcome::Cancelled, "was not read to the end"},
    };
    static_assert(kMaxFileBytes == 256 * 1024 * 1024, "the text states the limit");
    for (const auto& [outcome, text] : kTexts)
        if (outcome == result.outcome) {
            const QString line = QString::fromLatin1(text);
            return line.contains(QLatin1String("%1"))
                       ? line.arg(result.outcome == Outcome::Found ? result.code : result.detail)
                       : line;
        }
    return {};
}

}  // namespace mirevo
