#include "platform/output/exivmetadata.h"

// exiv2 0.27 hands images out as std::auto_ptr.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <cmath>
#include <initializer_list>
#include <vector>
#include <mutex>

#include <exiv2/exiv2.hpp>

// 0.28 dropped AnyError and DataBuf's public members.
#if EXIV2_TEST_VERSION(0, 28, 0)
using ExivError = Exiv2::Error;
// Both variants of these macros yield the same types, so the code below needs no further version
// checks.
#define MIREVO_EXIV_BYTES(buf) (buf).c_data()
#define MIREVO_EXIV_SIZE(buf) static_cast<long>((buf).size())
#else
using ExivError = Exiv2::AnyError;
#define MIREVO_EXIV_BYTES(buf) (buf).pData_
#define MIREVO_EXIV_SIZE(buf) static_cast<long>((buf).size_)
#endif

namespace mirevo {

namespace {
constexpr const char* kXmpNamespace = "http://mirevo.org/ns/1.0/";
// Must equal the middle part of the XMP key, since exiv2 finds the namespace of a key through its
// prefix.
constexpr const char* kXmpPrefix = "mirevo";
constexpr const char* kXmpMagicCodeKey = "Xmp.mirevo.MagicCode";

// exiv2 keeps its namespace table in a global: register ours once, before any thread uses it.
void registerNamespace() {
    // Exceptions are swallowed inside the lambda: one that escaped would leave the flag unset and
    // also leave the callers, which call this outside their try blocks.
    static std::once_flag once;
    std::call_once(once, [] {
        try {
            Exiv2::XmpProperties::registerNs(kXmpNamespace, kXmpPrefix);
            // exiv2 frees its table at exit but not the names in it. Loaded at run time (the
            // command's picture library), its exit comes before the leak checker's, which
            // would report them: they are given back first.
            static const struct Unregister {
                ~Unregister() { Exiv2::XmpProperties::unregisterNs(kXmpNamespace); }
            } unregister;
        } catch (const std::exception&) {}
    });
}

// Reading a packet registers the namespaces it declares for the whole process, and a packet
// binding our prefix elsewhere took it from us: every later save wrote that namespace. Ours is
// put back after each use, with the lock held by everything here.
std::mutex& namespaceLock() {
    static std::mutex lock;
    return lock;
}

bool namespaceIsOurs() {
    try {
        return Exiv2::XmpProperties::ns(kXmpPrefix) == kXmpNamespace &&
               Exiv2::XmpProperties::prefix(kXmpNamespace) == kXmpPrefix;
    } catch (const std::exception&) {
        return false;
    }
}

class NamespaceGuard {
public:
    NamespaceGuard() : hold_(namespaceLock()) {
        registerNamespace();
        restore();
    }
    ~NamespaceGuard() { restore(); }

private:
    static void restore() {
        if (namespaceIsOurs()) return;
        try {
            Exiv2::XmpProperties::registerNs(kXmpNamespace, kXmpPrefix);
        } catch (const std::exception&) {}
    }
    std::lock_guard<std::mutex> hold_;
};

// A whole number becomes a fraction over one, so 300 gives 300/1. The value must be positive, as
// the cast would turn a negative one into a huge number.
Exiv2::URationalValue rationalValue(int dotsPerInch) {
    Exiv2::URationalValue value;
    value.value_.push_back({static_cast<uint32_t>(dotsPerInch), 1u});
    return value;
}

bool isAscii(const QString& s) {
    for (QChar c : s)
        if (c.unicode() > 127) return false;
    return true;
}

Exiv2::DataValue undefinedBytes(std::initializer_list<Exiv2::byte> bytes) {
    const std::vector<Exiv2::byte> data(bytes);
    Exiv2::DataValue value(Exiv2::undefined);
    value.read(data.data(), long(data.size()), Exiv2::invalidByteOrder);
    return value;
}

// The tags Exif 2.3 requires of a JPEG's and a TIFF's Exif directory, which exiftool's
// validation and strict readers check for. PNG and WebP carry Exif as a plain block: no
// requirements there, and their bytes stay as they were.
void addRequiredExif(Exiv2::ExifData& exif, const std::string& mimeType,
                     const ExivMetadata::Entries& entries) {
    const bool jpeg = mimeType == "image/jpeg";
    const bool tiff = mimeType == "image/tiff";
    if (!jpeg && !tiff) return;
    exif["Exif.Photo.ExifVersion"] = undefinedBytes({'0', '2', '3', '2'});
    exif["Exif.Photo.FlashpixVersion"] = undefinedBytes({'0', '1', '0', '0'});
    exif["Exif.Photo.ColorSpace"] = uint16_t(1);  // sRGB
    if (!jpeg) return;
    exif["Exif.Photo.ComponentsConfiguration"] = undefinedBytes({1, 2, 3, 0});  // Y, Cb, Cr
    exif["Exif.Photo.PixelXDimension"] = uint32_t(entries.pixelWidth);
    exif["Exif.Photo.PixelYDimension"] = uint32_t(entries.pixelHeight);
    exif["Exif.Image.YCbCrPositioning"] = uint16_t(1);  // centred
}

std::string utf8(const QString& s) { return s.toUtf8().toStdString(); }

// The check comes first because iptc[key] creates the entry when it is absent.
void setIptc(Exiv2::IptcData& iptc, const char* key, const QString& value) {
    if (!value.isEmpty()) iptc[key] = utf8(value);
}

// A missing key gives a null string, so an absent entry and an empty one both count as empty.
QString iptcText(const Exiv2::IptcData& iptc, const char* key) {
    const auto it = iptc.findKey(Exiv2::IptcKey(key));
    return it == iptc.end() ? QString() : QString::fromStdString(it->toString());
}

// Silences exiv2's own warnings on stderr while we work on bytes we made or were handed.
struct QuietExiv {
    // The initialiser runs before the constructor body, so this holds the level from before the
    // muting. The destructor puts it back on every way out, exceptions included; the level is
    // global to exiv2.
    Exiv2::LogMsg::Level saved = Exiv2::LogMsg::level();
    QuietExiv() { Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute); }
    ~QuietExiv() { Exiv2::LogMsg::setLevel(saved); }
};
}  // namespace

std::optional<QByteArray> ExivMetadata::withEntries(const QByteArray& encoded,
                                                    const Entries& entries) {
    if (encoded.isEmpty()) return std::nullopt;
    QuietExiv quiet;
    NamespaceGuard namespaces;
    try {
        auto image = Exiv2::ImageFactory::open(
            reinterpret_cast<const Exiv2::byte*>(encoded.constData()), encoded.size());
        if (image.get() == nullptr) return std::nullopt;
        image->readMetadata();

        // A TIFF's own tags live in the same directory as Exif's: keep them.
        Exiv2::ExifData exif;
        if (image->mimeType() == "image/tiff") exif = image->exifData();
        if (entries.dotsPerInch > 0) {
            const Exiv2::URationalValue resolution = rationalValue(entries.dotsPerInch);
            exif["Exif.Image.XResolution"].setValue(&resolution);
            exif["Exif.Image.YResolution"].setValue(&resolution);
            exif["Exif.Image.ResolutionUnit"] = uint16_t(2);  // inches
        }
        if (!entries.exifUserComment.isEmpty()) {
            const char* charset =
                isAscii(entries.exifUserComment) ? "charset=Ascii " : "charset=Unicode ";
            exif["Exif.Photo.UserComment"] = charset + utf8(entries.exifUserComment);
        }
        if (!exif.empty()) addRequiredExif(exif, image->mimeType(), entries);
        image->setExifData(exif);

        Exiv2::IptcData iptc;
        setIptc(iptc, "Iptc.Application2.Program", entries.iptcOriginatingProgram);
        setIptc(iptc, "Iptc.Application2.ProgramVersion", entries.iptcProgramVersion);
        setIptc(iptc, "Iptc.Application2.Byline", entries.iptcByline);
        setIptc(iptc, "Iptc.Application2.Copyright", entries.iptcCopyrightNotice);
        // Our texts are UTF-8 (the copyright sign): say so, as IPTC readers expect.
        if (!iptc.empty()) iptc["Iptc.Envelope.CharacterSet"] = std::string("\x1b%G");
        image->setIptcData(iptc);

        Exiv2::XmpData xmp;
        if (!entries.xmpMagicCode.isEmpty()) xmp[kXmpMagicCodeKey] = utf8(entries.xmpMagicCode);
        image->setXmpData(xmp);

        if (entries.pngDescription && image->mimeType() == "image/png")
            image->setComment(utf8(*entries.pngDescription));

        image->writeMetadata();
        Exiv2::BasicIo& io = image->io();
        if (io.open() != 0) return std::nullopt;
        const long size = static_cast<long>(io.size());
        Exiv2::DataBuf buf = io.read(size);
        io.close();
        if (MIREVO_EXIV_SIZE(buf) != size || size <= 0) return std::nullopt;
        return QByteArray(reinterpret_cast<const char*>(MIREVO_EXIV_BYTES(buf)), size);
    } catch (const ExivError&) {
        return std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<ExivMetadata::Entries> ExivMetadata::entriesOf(const QByteArray& encoded) {
    if (encoded.isEmpty()) return std::nullopt;
    QuietExiv quiet;
    NamespaceGuard namespaces;
    try {
        auto image = Exiv2::ImageFactory::open(
            reinterpret_cast<const Exiv2::byte*>(encoded.constData()), encoded.size());
        if (image.get() == nullptr) return std::nullopt;
        image->readMetadata();
        Entries out;
        const Exiv2::ExifData& exif = image->exifData();
        const Exiv2::XmpData& xmp = image->xmpData();
        const auto code = xmp.findKey(Exiv2::XmpKey(kXmpMagicCodeKey));
        if (code != xmp.end()) out.xmpMagicCode = QString::fromStdString(code->toString());
        const auto xres = exif.findKey(Exiv2::ExifKey("Exif.Image.XResolution"));
        if (xres != exif.end() && xres->count() == 1) {
            const Exiv2::Rational r = xres->toRational(0);
            // A TIFF may state its resolution per centimetre (unit 3).
            const auto unit = exif.findKey(Exiv2::ExifKey("Exif.Image.ResolutionUnit"));
            const double perInch = unit != exif.end() && unit->toFloat(0) == 3.0f ? 2.54 : 1.0;
            if (r.second > 0)
                out.dotsPerInch = static_cast<int>(
                    std::lround(perInch * r.first / static_cast<double>(r.second)));
        }
        const auto comment = exif.findKey(Exiv2::ExifKey("Exif.Photo.UserComment"));
        if (comment != exif.end()) {
            if (const auto* value = dynamic_cast<const Exiv2::CommentValue*>(&comment->value()))
                out.exifUserComment = QString::fromStdString(value->comment());
            else
                out.exifUserComment = QString::fromStdString(comment->toString());
        }
        const Exiv2::IptcData& iptc = image->iptcData();
        out.iptcOriginatingProgram = iptcText(iptc, "Iptc.Application2.Program");
        out.iptcProgramVersion = iptcText(iptc, "Iptc.Application2.ProgramVersion");
        out.iptcByline = iptcText(iptc, "Iptc.Application2.Byline");
        out.iptcCopyrightNotice = iptcText(iptc, "Iptc.Application2.Copyright");
        if (!image->comment().empty())
            out.pngDescription = QString::fromStdString(image->comment());
        return out;
    } catch (const ExivError&) {
        return std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}
#pragma GCC diagnostic pop

}  // namespace mirevo
