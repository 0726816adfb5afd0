#pragma once
#include <string>

#include <QString>

namespace mirevo {

namespace cli {
// What the user typed, fit to quote in a one-line message: control characters escaped (\n, \t,
// \x1b ...) and anything past kMaxQuoted characters cut to "...".
QString quotedInput(const QString& text);
std::string quotedInput(const std::string& text);

inline constexpr qsizetype kMaxQuoted = 60;

// Text a file holds, fit to print as a field of a line, nothing cut and nothing lost: a
// backslash doubled; line breaks, tabs, other control characters and invisible format
// characters (the joiners emoji are built with aside) as \n, \t, \r, \xNN, \uNNNN or
// \UNNNNNNNN.
QString printableText(const QString& text);
}  // namespace cli

}  // namespace mirevo
