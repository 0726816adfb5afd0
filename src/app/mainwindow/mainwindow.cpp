#include "app/mainwindow/mainwindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>
#include <QStatusBar>

#include "app/animationexport/animationexportcommand.h"
#include "app/common/patternhandoff.h"
#include "app/common/patternworkspace.h"
#include "app/companions/companioncommands.h"
#include "app/mainwindow/mainmenu.h"
#include "app/mainwindow/mainview.h"
#include "app/mainwindow/picturecommands.h"
#include "core/prefs/preferences.h"

namespace mirevo {

MainWindow::MainWindow(PatternWorkspace& workspace, const AppIdentity& identity, QWidget* parent)
    : QMainWindow(parent), workspace_(workspace) {
    setObjectName(QStringLiteral("MainWindow"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    CompanionCommands::setPreferences(&workspace_.preferences());
    handoff_ = new PatternHandoff(workspace_, this);
    mainView_ = new MainView(workspace_, identity, this);
    setCentralWidget(mainView_);
    connect(mainView_, &MainView::fadedIn, handoff_, &PatternHandoff::markForUpdate);
    statusBar()->setObjectName(QStringLiteral("statusBar"));
    connect(mainView_->pictures(), &PictureCommands::pictureSaved, this,
            [this](const QString& path) {
                statusBar()->showMessage(PictureCommands::savedMessage(path), kStatusMessageMs);
            });
    connect(mainView_->animationExport(), &AnimationExportCommand::animationSaved, this,
            [this](const QString& path) {
                statusBar()->showMessage(AnimationExportCommand::savedMessage(path),
                                         kStatusMessageMs);
            });
    mainMenu_ = new MainMenu(this, identity.name, menuBar());
    placeOnScreen();
}

void MainWindow::placeOnScreen() {
    const QByteArray stored = QByteArray::fromBase64(
        QByteArray::fromStdString(workspace_.preferences().mainWindowGeometry()));
    if (!stored.isEmpty() && restoreGeometry(stored)) return;
    // Qt would cap a first window at two thirds of the screen, which scrolls the palette on a
    // laptop; the window's own wish, within the screen, reads better.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QSize room = screen->availableSize() * 9 / 10;
        resize(sizeHint().boundedTo(room).expandedTo(minimumSizeHint()));
    }
}

MainWindow::~MainWindow() {
    // The view and what it opened read the preferences to their end: they go before them.
    delete mainView_;
    CompanionCommands::setPreferences(nullptr);
}

void MainWindow::saveBeforeQuitting() { mainView_->saveBeforeQuitting(); }

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The view has made itself ready by now: its own show comes first.
    if (!event->spontaneous()) handoff_->start();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    QMainWindow::closeEvent(event);
    if (!event->isAccepted()) return;
    workspace_.preferences().setMainWindowGeometry(saveGeometry().toBase64().toStdString());
    // Companion windows may still be open; the application ends with this window regardless.
    QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                              Qt::QueuedConnection);
}

}  // namespace mirevo
