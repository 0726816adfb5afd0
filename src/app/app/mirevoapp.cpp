/*
 * Takes the program from process start to its exit status. It creates the application object,
 * reads the command line and offers the request to an instance that may already be running; only a
 * process that did not hand over goes on to set up resources, preferences and translations, build
 * the controller and run the event loop. A hand-off file goes through the same helper whether it
 * came from this command line or from a later start.
 */
#include "app/app/mirevoapp.h"

#include <exception>
#include <memory>

#include <QCommandLineParser>
#include <QFileInfo>
#include <QMessageBox>

#include "app/app/applicationcontroller.h"
#include "app/app/displaystartguard.h"
#include "app/app/mirevoapplication.h"
#include "app/app/storenoticealerts.h"
#include "app/common/alertprompt.h"
#include "app/common/localizedstrings.h"
#include "app/common/patternautosaver.h"
#include "app/companions/companioncommands.h"
#include "app/mainwindow/mainwindow.h"
#include "app/views/focusringstyle.h"
#include "platform/services/handoffactivities.h"
#include "platform/services/singleinstance.h"
#include "platform/services/terminationsignals.h"
#include "platform/store/inipreferencebackend.h"

// Q_INIT_RESOURCE declares a global function, so it is called outside the namespace.
static void initResources_app() { Q_INIT_RESOURCE(app); }

namespace mirevo {

void mirevoInitAppResources() { ::initResources_app(); }

namespace {
void continueActivityFromFile(ApplicationController& controller, const QString& path) {
    QString error;
    const auto activity = HandoffActivities::readActivityFromFile(path, &error);
    // A file that cannot be read ends here with an alert showing the path and the reason; the
    // controller is not called for it.
    if (!activity) {
        AlertPrompt::postWarningAlert(
            controller.mainWindow(), AlertPrompt::Kind::Failure,
            LocalizedStrings::text("kErrActivityFile_Title"),
            LocalizedStrings::format("kErrActivityFile_FMT", {path, error}),
            LocalizedStrings::text("kAlertOK"), QString(), {}, {});
        return;
    }
    controller.continueActivity(activity);
}
}  // namespace

int mirevoAppMain(int argc, char** argv) {
    // Spans just the construction of the application object: the pointer lets it be destroyed
    // right after that, not at the end of the function.
    auto displayGuard = std::make_unique<DisplayStartGuard>();
    MirevoApplication app(argc, argv);
    displayGuard.reset();
    QCoreApplication::setApplicationName(QStringLiteral("Mirevo"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("mirevo.org"));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(ApplicationController::kAppBundleID));
    QCoreApplication::setApplicationVersion(
        QString::fromLatin1(ApplicationController::kAppVersionText));

    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption continueOption(
        QStringLiteral("continue"), QStringLiteral("Continue the pattern of a hand-off FILE."),
        QStringLiteral("FILE"));
    parser.addOption(continueOption);
    // Exits the process by itself for --help, --version or an unknown option, so nothing below
    // runs then.
    parser.process(app);

    // A second start hands its file to the running one (absolute: its folder may differ).
    QStringList handed;
    if (parser.isSet(continueOption))
        handed << QStringLiteral("--continue")
               << QFileInfo(parser.value(continueOption)).absoluteFilePath();
    auto* instance = new SingleInstance(QStringLiteral("mirevo-desktop"), &app);
    const SingleInstance::Role role = instance->claim(handed);
    // Returns before the preference store or a controller is set up in this process.
    if (role == SingleInstance::Role::HandedOver) return 0;

    mirevoInitAppResources();
    IniPreferenceBackend* store = IniPreferenceBackend::installAsDefaultsStore();
    LocalizedStrings::installTranslations();
    FocusRingStyle::install();
    QApplication::setWindowIcon(CompanionCommands::applicationIcon());
    TerminationSignals::install();
    // Closing the main window quits even while companion windows are open (MainWindow does it).
    QApplication::setQuitOnLastWindowClosed(false);

    try {
        ApplicationController controller;
        controller.finishLaunching();
        controller.openMainWindow();
        StoreNoticeAlerts notices(store, nullptr);
        notices.setAnchor(controller.mainWindow());
        if (PatternWorkspace* workspace = controller.workspace()) {
            auto* saver = new PatternAutosaver(*workspace);
            QObject::connect(&app, &QGuiApplication::lastWindowClosed, saver,
                             &PatternAutosaver::storeNow);
        }
        // The controller is the context object, so the connection ends with it and the captured
        // reference is not used afterwards. An empty list makes indexOf give -1 and merely opens
        // the window; with {"--continue", "/tmp/a"} at is 0, 1 < 2 holds and the path is passed
        // on.
        QObject::connect(instance, &SingleInstance::argumentsReceived, &controller,
                         [&controller](const QStringList& arguments) {
                             controller.openMainWindow();
                             const qsizetype at = arguments.indexOf(QStringLiteral("--continue"));
                             if (at >= 0 && at + 1 < arguments.size())
                                 continueActivityFromFile(controller, arguments[at + 1]);
                         });
        if (parser.isSet(continueOption)) {
            const QString path = parser.value(continueOption);
            // Queued, so it runs once exec() processes events; path is captured by value because
            // this block has ended by then.
            QMetaObject::invokeMethod(
                &controller, [&controller, path] { continueActivityFromFile(controller, path); },
                Qt::QueuedConnection);
        }
        const int status = app.exec();
        // Destroys the window while the controller and the notices are still alive; those two go
        // at the end of this block.
        delete controller.mainWindow();
        return status;
    } catch (const std::exception& e) {
        MirevoApplication::logException(e.what());
    } catch (...) {
        MirevoApplication::logException("unknown exception");
    }
    return 1;
}

}  // namespace mirevo
