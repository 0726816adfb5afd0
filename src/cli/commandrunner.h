#pragma once
#include <string>

#include <QStringList>

namespace mirevo {

class Preferences;

namespace cli {
using CommandFunction = int (*)(const QStringList& args, const Preferences& preferences);

// Whether the command may leave anything in the user's config: one that only reads never
// creates the store's folder; without a store file it runs on the defaults.
enum class StoreUse { ReadWrite, ReadOnly };

// Runs a subcommand over the application's own store (with its registered fallbacks), its
// notice on standard error; running out of memory or threads ends it with one line and 1.
int runWithPreferences(CommandFunction command, const QStringList& args,
                       StoreUse use = StoreUse::ReadWrite);

// status, unless standard output could not take what a successful run wrote to it: then one
// line under prefix ("mirevo render:") and 1. A failed run has said what failed already.
int outputChecked(int status, const std::string& prefix);
}  // namespace cli

}  // namespace mirevo
