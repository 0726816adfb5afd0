/*
 * Builds the main view and, when a controller is given, the menu bar, and turns an accepted close
 * of the window into a queued quit of the application.
 */
#include "app/app/mainwindow.h"

#include <QCloseEvent>
#include <QCoreApplication>

#include "app/app/applicationcontroller.h"
#include "app/app/mainmenu.h"
#include "app/app/mainview.h"

namespace mirevo {

MainWindow::MainWindow(ApplicationController* controller, QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("MainWindow"));
    // Closing only hides the window; mirevoAppMain deletes it after the event loop has returned.
    setAttribute(Qt::WA_DeleteOnClose, false);
    mainView_ = new MainView(controller, this);
    setCentralWidget(mainView_);
    if (controller != nullptr) mainMenu_ = new MainMenu(controller, menuBar(), this);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    QMainWindow::closeEvent(event);
    // A refused close keeps the window open, so it must not queue a quit.
    if (!event->isAccepted()) return;
    // Companion windows may still be open; the application ends with this window regardless.
    if (ApplicationController::applicationShouldTerminateAfterLastWindowClosed())
        QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                                  Qt::QueuedConnection);
}

}  // namespace mirevo
