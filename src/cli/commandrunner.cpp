#include "cli/commandrunner.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>

#include "core/prefs/preferences.h"
#include "platform/store/inipreferencebackend.h"

namespace mirevo {

namespace cli {

int runWithPreferences(CommandFunction command, const QStringList& args) {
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
int outputChecked(int status) {
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return status;
    std::fprintf(stderr, "mirevo: cannot write the output: %s\n", std::strerror(errno));
    return 1;
}

}  // namespace cli

}  // namespace mirevo
