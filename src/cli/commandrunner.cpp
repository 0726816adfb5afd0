/*
 * Runs a subcommand function with the preferences it needs: the store is installed first, then the
 * preferences are built and passed on, and a standard exception from either step ends as one line
 * and status 1. The separate outputChecked corrects a status when standard output failed.
 */
#include "cli/commandrunner.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>

#include <QFileInfo>

#include "core/prefs/preferences.h"
#include "platform/store/inipreferencebackend.h"

namespace mirevo {

namespace cli {

int runWithPreferences(CommandFunction command, const QStringList& args, StoreUse use) {
    // ReadWrite skips the file check, so a first run installs the store although no file exists
    // yet.
    const bool stored =
        use == StoreUse::ReadWrite ||
        QFileInfo::exists(QString::fromStdString(IniPreferenceBackend::defaultFilePath()));
    if (stored)
        if (const auto notice = IniPreferenceBackend::installAsDefaultsStore()->takeNotice())
            std::fprintf(stderr, "mirevo: %s\n", notice->c_str());
    try {
        Preferences preferences;
        preferences.saveInitialValues();
        return command(args, preferences);
    } catch (const std::bad_alloc&) {
        std::fputs("mirevo: not enough memory for this command\n", stderr);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "mirevo: %s\n", e.what());
    }
    return 1;
}

// A full disk or a closed pipe on stdout is a failure, even when the command itself went well.
int outputChecked(int status, const std::string& prefix) {
    // stdout is buffered, so a failed write may show only at this flush; ferror also reports one
    // that failed earlier.
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return status;
    if (status == 0)
        std::fprintf(stderr, "%s cannot write the output: %s\n", prefix.c_str(),
                     std::strerror(errno));
    return 1;
}

}  // namespace cli

}  // namespace mirevo
