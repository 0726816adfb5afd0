/*
 * Copies user input character by character, replacing what would break or disturb a one-line
 * message.
 */
#include "cli/inputquote.h"

namespace mirevo {

namespace cli {

QString quotedInput(const QString& text) {
    QString out;
    qsizetype shown = 0;
    for (const QChar c : text) {
        // Counts input characters, not output, so an escape counts as one. Exactly 60 characters
        // are shown whole; a 61st brings the dots.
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
            // At least two hex digits: the bell character becomes \x07.
            out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        } else {
            out += c;
        }
    }
    return out;
}

std::string quotedInput(const std::string& text) {
    return quotedInput(QString::fromStdString(text)).toStdString();
}

}  // namespace cli

}  // namespace mirevo
