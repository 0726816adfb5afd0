/*
 * Makes text fit for a single line of output, in two ways. quotedInput walks UTF-16 units and
 * stops at a limit, for messages; printableText walks whole code points and keeps everything, for
 * fields of a line.
 */
#include "cli/inputquote.h"

#include <QList>

namespace mirevo {

namespace cli {

QString quotedInput(const QString& text) {
    QString out;
    qsizetype shown = 0;
    for (const QChar c : text) {
        // The limit counts units of the input, not of the escaped output: 60 newlines come out as
        // 120 characters uncut, and the dots appear only when a 61st unit exists.
        if (shown == kMaxQuoted) {
            out += QStringLiteral("...");
            break;
        }
        ++shown;
        if (c == QLatin1Char('\n')) {
            out += QStringLiteral("\\n");
        } else if (c == QLatin1Char('\t')) {
            out += QStringLiteral("\\t");
        } else if (c == QLatin1Char('\r')) {
            out += QStringLiteral("\\r");
        } else if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format) {
            out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        } else {
            out += c;
        }
    }
    return out;
}

namespace {
struct Escape {
    char32_t c;
    const char* text;
};
// The backslash is escaped too, so a typed backslash followed by n prints differently from a real
// line break.
const Escape kEscapes[] = {{U'\\', "\\\\"}, {U'\n', "\\n"}, {U'\t', "\\t"}, {U'\r', "\\r"}};

bool shownAsIs(char32_t c) {
    switch (QChar::category(c)) {
        case QChar::Other_Control:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
            return false;
        case QChar::Other_Format:
            return c == 0x200C || c == 0x200D;
        default:
            return true;
    }
}
}  // namespace

QString printableText(const QString& text) {
    QString out;
    out.reserve(text.size());
    // Going through UCS-4 lets a character outside the BMP be classified as one code point rather
    // than as two surrogates.
    for (const char32_t c : text.toUcs4()) {
        const Escape* escape = nullptr;
        for (const Escape& e : kEscapes)
            if (e.c == c) escape = &e;
        if (escape) {
            out += QLatin1String(escape->text);
        } else if (shownAsIs(c)) {
            out += QString::fromUcs4(&c, 1);
        } else {
            const int digits = c < 0x100 ? 2 : c < 0x10000 ? 4 : 8;
            const char* lead = c < 0x100 ? "\\x" : c < 0x10000 ? "\\u" : "\\U";
            out += QLatin1String(lead) +
                   QStringLiteral("%1").arg(uint(c), digits, 16, QLatin1Char('0'));
        }
    }
    return out;
}

std::string quotedInput(const std::string& text) {
    return quotedInput(QString::fromStdString(text)).toStdString();
}

}  // namespace cli

}  // namespace mirevo
