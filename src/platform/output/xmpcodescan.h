#pragma once
#include <QByteArray>
#include <QString>

namespace mirevo {

// Finds Mirevo's magic code in an XMP packet: the MagicCode property of the namespace
// http://mirevo.org/ns/1.0/, whatever prefix the packet binds to it. Reads the packet with its
// own parser, so nothing a packet declares reaches exiv2's process-wide namespace table.
class XmpCodeScan {
public:
    struct Result {
        QString code;    // empty: none
        QString damage;  // why the packet was given up; empty: it read
    };
    static Result codeIn(const QByteArray& packet);

    // One element with more attributes than this is not XMP anyone wrote for a picture.
    static constexpr int kMaxAttributesPerElement = 1000;
    static constexpr int kMaxElements = 100000;
};

}  // namespace mirevo
