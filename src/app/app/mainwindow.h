#pragma once
#include <QMainWindow>

class AppDelegate;
class MainViewController;

// The application's one document window around the main view controller. Closing it ends the
// application (the current pattern is saved on the way out).
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(AppDelegate* appDelegate, QWidget* parent = nullptr);

    MainViewController* mainViewController() const { return mainViewController_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    MainViewController* mainViewController_ = nullptr;
};
