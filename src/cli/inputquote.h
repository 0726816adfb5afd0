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
}  // namespace cli

}  // namespace mirevo
