#pragma once
#include <QStringList>

namespace mirevo {

class Preferences;

// Each takes the arguments after its command word and the run's preferences, and returns the
// process exit status: 0 success, 1 I/O failure, 2 usage error.
int runRenderCommand(const QStringList& args, const Preferences& preferences);
int runCodeCommand(const QStringList& args, const Preferences& preferences);
int runAnimateCommand(const QStringList& args, const Preferences& preferences);
int runBookmarksCommand(const QStringList& args, const Preferences& preferences);

}  // namespace mirevo
