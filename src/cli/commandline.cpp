/*
 * Decides what a mirevo command line asks for: a command, help, the version, a refusal, or the
 * desktop application, which is signalled by returning no status. run() installs the handler for
 * fatal errors and calls dispatch(), which looks up the first word in kCommands; an entry runs
 * either through the imaging module or directly here. A line that starts with an option is
 * searched for help and version words and then checked against the desktop application's options.
 * Any status passes through outputChecked() before it is returned, with a prefix naming the
 * command.
 */
#include "cli/commandline.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <mutex>
#include <new>
#include <string>

#include <QString>
#include <QStringList>

#include "buildinfo.h"
#include "cli/clicommands.h"
#include "cli/commandmessages.h"
#include "cli/commandrunner.h"
#include "cli/imagingmodule.h"
#include "cli/inputquote.h"
#include "cli/nativename.h"
#include "cli/optionparser.h"
#include "cli/patternarguments.h"
#include "cli/usagetexts.h"

namespace mirevo {

namespace cli {
namespace {
// Passes the untouched argc and argv on to the module. When the module does not load, the failure
// is reported under argv[1], which exists because dispatch() matched the command there.
int runInModule(int argc, char** argv) {
    if (const ImagingModule* module = ImagingModule::load()) return module->run(argc, argv);
    return ioError(argv[1], ImagingModule::failure());
}

int codeHere(int argc, char** argv) {
    // Set before the command runs, since reading the pattern may need it. Only a function pointer
    // is handed over here; nothing is loaded yet.
    patternarguments::setPictureCodeSource(&ImagingModule::pictureCodeOf);
    QStringList args;
    // Skips the program name and the command word: "mirevo code X --json" passes on X and --json.
    for (int i = 2; i < argc; ++i) args << argumentText(argv[i]);
    return runWithPreferences(runCodeCommand, args, StoreUse::ReadOnly);
}

int bookmarksHere(int argc, char** argv) {
    QStringList args;
    for (int i = 2; i < argc; ++i) args << argumentText(argv[i]);
    return runWithPreferences(runBookmarksCommand, args, StoreUse::ReadOnly);
}

// render and animate need the picture library; code only for --from-image, so it runs here,
// and bookmarks never.
struct Command {
    const char* name;
    // Receives the full command line, command word included, and returns the exit status.
    int (*run)(int argc, char** argv);
};
// The one list of commands: dispatch(), the suggestions for a mistyped word and the message prefix
// in run() all read it, so a new entry here reaches all three.
const Command kCommands[] = {{"render", runInModule},
                             {"animate", runInModule},
                             {"code", codeHere},
                             {"bookmarks", bookmarksHere}};

// The desktop application's own option, and the options QGuiApplication and QApplication take
// themselves (with one dash or two); whether each takes a value.
struct AppOption {
    // Written without dashes; checkAppArguments() strips them before comparing.
    const char* name;
    // When true and no "=" is given, the next argument is consumed as the value.
    bool takesValue;
};
const AppOption kAppOptions[] = {
    {"continue", true},      {"platform", true},     {"platformpluginpath", true},
    {"platformtheme", true}, {"plugin", true},       {"qwindowgeometry", true},
    {"qwindowicon", true},   {"qwindowtitle", true}, {"display", true},
    {"geometry", true},      {"style", true},        {"stylesheet", true},
    {"session", true},       {"name", true},         {"title", true},
    {"reverse", false},      {"nograb", false},      {"dograb", false},
    {"sync", false},         {"widgetcount", false},
};
const char* const kHelpWords[] = {"-h", "--help", "-?", "--help-all"};
const char* const kVersionWords[] = {"-v", "--version"};

// Prints one line and returns 2, the usage error status, so callers can refuse and return in one
// step.
int refused(const QString& message) {
    std::fprintf(stderr, "mirevo: %s\n", qPrintable(message));
    return 2;
}

QStringList commandNames(bool withHelp) {
    QStringList names;
    for (const Command& c : kCommands) names << QString::fromLatin1(c.name);
    // "help" is not in kCommands because dispatch() handles it separately, so it has to be added
    // for suggestions.
    if (withHelp) names << QStringLiteral("help");
    return names;
}

int unknownCommand(const QString& word) {
    QString message = QStringLiteral("unknown command '%1'").arg(quotedInput(word));
    // "mirevo version" means --version as often as a slip means a command.
    const QStringList candidates = commandNames(true)
                                   << QStringLiteral("--version") << QStringLiteral("--help");
    if (const auto near = OptionParser::suggestion(word, candidates))
        message += QStringLiteral(" (did you mean %1?)").arg(*near);
    return refused(message + QStringLiteral("; see mirevo --help"));
}

// Takes the list by reference so that an array keeps its length; passed by value it would decay to
// a pointer and the loop would not compile.
bool isOneOf(const QString& word, const auto& list) {
    for (const char* w : list)
        if (word == QLatin1String(w)) return true;
    return false;
}

// Takes its words by value because a help word is replaced by "help" below. An empty list prints
// the overview, which is also how dispatch() answers --help.
int help(QStringList rest) {
    if (rest.isEmpty()) {
        std::fputs(usagetexts::overview(), stdout);
        return 0;
    }
    if (rest.size() > 1)
        return refused(
            QStringLiteral("help takes one command, got '%1'").arg(quotedInput(rest[1])));
    // help's own help, as every command has.
    if (isOneOf(rest[0], kHelpWords)) rest = {QStringLiteral("help")};
    // Must follow the replacement above, or "help --help" would be refused for its dash.
    if (rest[0].startsWith(QLatin1Char('-')))
        return refused(QStringLiteral("help takes a command, not '%1'").arg(quotedInput(rest[0])));
    const auto text = usagetexts::forCommand(rest[0].toStdString());
    if (!text) return unknownCommand(rest[0]);
    std::fputs(*text, stdout);
    return 0;
}

// Checks the desktop application's command line; a status when it is refused.
std::optional<int> checkAppArguments(const QStringList& args) {
    QStringList known;
    for (const AppOption& o : kAppOptions) known << QStringLiteral("--") + QLatin1String(o.name);
    known << QStringLiteral("--version") << QStringLiteral("--help");
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (!a.startsWith(QLatin1Char('-')) || a == QLatin1String("-"))
            return refused(
                QStringLiteral("unexpected argument '%1'; see mirevo --help").arg(quotedInput(a)));
        // One dash or two are equal: "-style=fusion" and "--style=fusion" both leave the name
        // "style" once the value is cut off.
        QString name = a.mid(a.startsWith(QLatin1String("--")) ? 2 : 1);
        const qsizetype eq = name.indexOf(QLatin1Char('='));
        const bool inlineValue = eq >= 0;
        if (inlineValue) name.truncate(eq);
        const AppOption* option = nullptr;
        for (const AppOption& o : kAppOptions)
            if (name == QLatin1String(o.name)) option = &o;
        if (!option) {
            // Quotes the option as typed but without its value, so a long value does not bury the
            // name.
            QString message =
                QStringLiteral("unknown option '%1'")
                    .arg(quotedInput(a.left(inlineValue ? a.indexOf(QLatin1Char('=')) : a.size())));
            if (const auto near = OptionParser::suggestion(QStringLiteral("--") + name, known))
                message += QStringLiteral(" (did you mean %1?)").arg(*near);
            return refused(message + QStringLiteral("; see mirevo --help"));
        }
        // The order of the tests matters: i moves on only when a separate value is due. In
        // "--style fusion" it steps over "fusion"; with "--style" as the last argument it reaches
        // the end and the line is refused.
        if (option->takesValue && !inlineValue && ++i >= args.size())
            return refused(a + QStringLiteral(" needs a value"));
    }
    return std::nullopt;
}
}  // namespace

// Returns the exit status, or no value when the desktop application should start: for an empty
// command line, or one whose options pass the check.
std::optional<int> dispatch(int argc, char** argv) {
    QStringList args;
    for (int i = 1; i < argc; ++i) args << argumentText(argv[i]);
    if (args.isEmpty()) return std::nullopt;

    const QString first = args.takeFirst();
    if (first == QLatin1String("help")) return help(args);
    // Commands get the original argv and read their own options, so "--help" after a command word
    // is theirs to answer.
    for (const Command& c : kCommands)
        if (first == QLatin1String(c.name)) return c.run(argc, argv);
    if (!first.startsWith(QLatin1Char('-')) || first == QLatin1String("-"))
        return unknownCommand(first);

    // Put back because the first word turned out to be an option and needs checking with the
    // others.
    args.prepend(first);
    // Help and version words win over errors elsewhere on the line: "--bogus --help" prints the
    // overview with status 0. The search ends at "--".
    for (const QString& a : args) {
        if (a == QLatin1String("--")) break;
        if (isOneOf(a, kHelpWords)) return help({});
        if (isOneOf(a, kVersionWords)) {
            std::printf("mirevo %s\n", buildinfo::kVersion);
            return 0;
        }
    }
    return checkAppArguments(args);
}

// A worker thread that cannot start its own helpers throws where nothing can catch it; the
// command still ends with one line and status 1 rather than an abort.
// Threads failing together wait on the first, which never lets go: one line, and never none.
[[noreturn]] void onTerminate() {
    static std::mutex ending;
    // Never unlocked on purpose: the thread that gets it ends the process while it holds the lock.
    ending.lock();
    try {
        // Rethrowing is the way to learn the exception's type. Without a current exception,
        // control falls through to the general message.
        if (const std::exception_ptr e = std::current_exception()) std::rethrow_exception(e);
        std::fputs("mirevo: internal error\n", stderr);
    } catch (const std::bad_alloc&) {
        // Has to come before std::exception, its base class, which would otherwise catch it first.
        std::fputs("mirevo: not enough memory for this command\n", stderr);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "mirevo: %s\n", e.what());
    } catch (...) {
        std::fputs("mirevo: internal error\n", stderr);
    }
    // Leaves without running destructors of static objects or exit handlers, which other threads
    // may still be relying on.
    std::_Exit(1);
}

std::optional<int> run(int argc, char** argv) {
    // Installed before anything else runs, so it covers every command, and it stays in place when
    // the desktop application follows.
    std::set_terminate(onTerminate);
    const std::optional<int> status = dispatch(argc, argv);
    // No status means no command ran, so there is no output to check.
    if (!status) return status;
    // Messages of a command carry its name; help's and version's only mirevo's.
    std::string prefix = "mirevo:";
    // Compares the raw argv[1], guarded by argc because it may be absent.
    for (const Command& c : kCommands)
        if (argc > 1 && std::strcmp(argv[1], c.name) == 0)
            prefix = std::string("mirevo ") + c.name + ":";
    return outputChecked(*status, prefix);
}
}  // namespace cli

}  // namespace mirevo
