#include "app/mainwindow.h"

#include <QCloseEvent>
#include <QCoreApplication>

#include "app/appdelegate.h"
#include "app/mainviewcontroller.h"
#include "services/omdispatchblock.h"

MainWindow::MainWindow(AppDelegate* appDelegate, QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("MainWindow"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    mainViewController_ = new MainViewController(appDelegate, this);
    setCentralWidget(mainViewController_);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    QMainWindow::closeEvent(event);
    if (!event->isAccepted()) return;
    // Companion windows may still be open; the application ends with this window regardless.
    if (AppDelegate::applicationShouldTerminateAfterLastWindowClosed())
        OmDispatchBlock::dispatchBlockOnMainThread([] { QCoreApplication::quit(); });
}
