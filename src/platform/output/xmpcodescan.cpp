#include "platform/output/xmpcodescan.h"

#include <QXmlStreamReader>

namespace mirevo {

namespace {
const QString kNamespace = QStringLiteral("http://mirevo.org/ns/1.0/");
const QString kProperty = QStringLiteral("MagicCode");

// Counts each tag's attributes before the parser sees them: its check for repeated attributes
// takes time with the square of their number.
bool attributesWithinBounds(const QByteArray& packet) {
    int inTag = 0;
    bool inside = false;
    char quote = 0;
    for (const char c : packet) {
        if (quote) {
            if (c == quote) quote = 0;
        } else if (inside) {
            if (c == '"' || c == '\'') quote = c;
            else if (c == '>') inside = false;
            else if (c == '=' && ++inTag > XmpCodeScan::kMaxAttributesPerElement) return false;
        } else if (c == '<') {
            inside = true;
            inTag = 0;
        }
    }
    return true;
}
}  // namespace

XmpCodeScan::Result XmpCodeScan::codeIn(const QByteArray& packet) {
    if (!attributesWithinBounds(packet))
        return {{}, QStringLiteral("its XMP packet has an element with over 1000 attributes")};
    QXmlStreamReader xml(packet);
    int elements = 0;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::DTD:
            // XMP has none, and a DTD's entities are the one way a small packet grows.
            return {{}, QStringLiteral("its XMP packet declares a DTD")};
        case QXmlStreamReader::StartElement: {
            if (++elements > kMaxElements)
                return {{}, QStringLiteral("its XMP packet has over 100000 elements")};
            // The property as an attribute (how exiv2 writes it) or as an element of its own.
            const QStringView attribute = xml.attributes().value(kNamespace, kProperty);
            if (!attribute.isEmpty()) return {attribute.trimmed().toString(), {}};
            if (xml.namespaceUri() == kNamespace && xml.name() == kProperty) {
                const QString text =
                    xml.readElementText(QXmlStreamReader::SkipChildElements).trimmed();
                if (!text.isEmpty()) return {text, {}};
            }
            break;
        }
        default:
            break;
        }
    }
    if (xml.hasError() && xml.error() != QXmlStreamReader::PrematureEndOfDocumentError)
        return {{}, QStringLiteral("its XMP packet is not well-formed XML")};
    return {};
}

}  // namespace mirevo
