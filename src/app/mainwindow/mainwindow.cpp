#include "app/mainwindow/mainwindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QStatusBar>

#include "app/animationexport/animationexportcommand.h"
#include "app/app/applicationcontroller.h"
#include "app/companions/companioncommands.h"
#include "app/mainwindow/mainmenu.h"
#include "app/mainwindow/mainview.h"
#include "app/mainwindow/picturecommands.h"

namespace mirevo {

MainWindow::MainWindow(ApplicationController* controller, QWidget* parent)
    : QMainWindow(parent), preferences_(controller ? controller->preferences() : ownPreferences_) {
    setObjectName(QStringLiteral("MainWindow"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    CompanionCommands::setPreferences(&preferences_);
    mainView_ = new MainView(controller, preferences_, this);
    setCentralWidget(mainView_);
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
    if (controller != nullptr) mainMenu_ = new MainMenu(controller, menuBar(), this);
    placeOnScreen();
}

void MainWindow::placeOnScreen() {
    const QByteArray stored =
        QByteArray::fromBase64(QByteArray::fromStdString(preferences_.mainWindowGeometry()));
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

void MainWindow::closeEvent(QCloseEvent* event) {
    QMainWindow::closeEvent(event);
    if (!event->isAccepted()) return;
    preferences_.setMainWindowGeometry(saveGeometry().toBase64().toStdString());
    // Companion windows may still be open; the application ends with this window regardless.
    if (ApplicationController::applicationShouldTerminateAfterLastWindowClosed())
        QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                                  Qt::QueuedConnection);
}

}  // namespace mirevo
