#pragma once
#include <QStringList>

namespace mirevo {

class Preferences;

namespace cli {
using CommandFunction = int (*)(const QStringList& args, const Preferences& preferences);

// Runs a subcommand over the application's own store (with its registered fallbacks), its
// notice on standard error; running out of memory or threads ends it with one line and 1.
int runWithPreferences(CommandFunction command, const QStringList& args);

// status, unless standard output could not take what was written to it: then 1.
int outputChecked(int status);
}  // namespace cli

}  // namespace mirevo
