#pragma once
#include <QString>

#include "buildinfo.h"

namespace mirevo {

// Who made a picture: what every image file and thumbnail leaving Mirevo says about itself.
// The defaults are Mirevo's own; a build for another maker changes them here or per call.
struct ImageMetadata {
    QString productName = QStringLiteral("Mirevo");
    QString webAddress = QStringLiteral("https://mirevo.org");
    QString copyrightLine = QStringLiteral("\u00a9 2026 The Mirevo developers");
    // The version alone: IPTC allows its program version 10 bytes (the build number is in the
    // About box and --version).
    QString programVersion = QString::fromLatin1(buildinfo::kVersion);
    // The pattern's one-line summary; PNG files carry it as their Description.
    QString description;
    // The pattern's magic code, so that a picture can give its pattern back; empty: none.
    QString magicCode;
    // The PNG Title entry; empty: the product name. A bookmark's picture carries its name here.
    QString title;

    // "Mirevo, https://mirevo.org": the Exif user comment and the PNG Software entry.
    QString productSignature() const { return productName + QStringLiteral(", ") + webAddress; }
};

}  // namespace mirevo
