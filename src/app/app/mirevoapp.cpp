#include "mirevoapp.h"

#include <QCommandLineParser>
#include <QMessageBox>
#include <exception>

#include "app/appdelegate.h"
#include "app/mainwindow.h"
#include "app/mirevoapplication.h"
#include "app/omalertprompt.h"
#include "app/omlocalizedstrings.h"
#include "companions/companioncommands.h"
#include "services/omdispatchblock.h"
#include "services/omterminationsignals.h"
#include "services/omxuseractivities.h"
#include "store/omqsettingsstore.h"

void mirevoInitAppResources() { Q_INIT_RESOURCE(app); }

namespace {
void continueActivityFromFile(AppDelegate& delegate, const QString& path) {
    QString error;
    const auto activity = OmXUserActivities::readActivityFromFile(path, &error);
    if (!activity) {
        OmAlertPrompt::postWarningAlertOnViewController(
            delegate.mainWindow(), false, OmLocalizedStrings::text("kErrActivityFile_Title"),
            OmLocalizedStrings::format("kErrActivityFile_FMT", {path, error}),
            OmLocalizedStrings::text("kAlertOK"), QString(), {}, {});
        return;
    }
    if (delegate.willContinueUserActivityWithType(activity->activityType()))
        delegate.continueUserActivity(activity);
}
}  // namespace

int mirevoAppMain(int argc, char** argv) {
    MirevoApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Mirevo"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("mirevo.org"));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(AppDelegate::kAppBundleID));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(AppDelegate::kAppVersionText));

    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption continueOption(
        QStringLiteral("continue"), QStringLiteral("Continue the pattern of a hand-off FILE."),
        QStringLiteral("FILE"));
    parser.addOption(continueOption);
    parser.process(app);

    mirevoInitAppResources();
    OmQSettingsStore::installAsDefaultsStore();
    OmLocalizedStrings::installTranslations();
    QApplication::setWindowIcon(CompanionCommands::applicationIcon());
    OmTerminationSignals::install();
    // Closing the main window quits even while companion windows are open (MainWindow does it).
    QApplication::setQuitOnLastWindowClosed(false);

    try {
        AppDelegate delegate;
        delegate.applicationWillFinishLaunching();
        delegate.openMainWindow();
        delegate.applicationDidFinishLaunching();
        if (parser.isSet(continueOption)) {
            const QString path = parser.value(continueOption);
            OmDispatchBlock::dispatchBlockOnMainThread(
                [&delegate, path] { continueActivityFromFile(delegate, path); }, &delegate);
        }
        const int status = app.exec();
        delete delegate.mainWindow();
        return status;
    } catch (const std::exception& e) {
        MirevoApplication::logException(e.what());
    } catch (...) {
        MirevoApplication::logException("unknown exception");
    }
    return 1;
}
