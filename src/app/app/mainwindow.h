#pragma once
#include <QMainWindow>

namespace mirevo {

class ApplicationController;
class MainMenu;
class MainView;

// The application's one document window: the main view and the menu bar. Closing it ends the
// application (the current pattern is saved on the way out).
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(ApplicationController* controller, QWidget* parent = nullptr);

    MainView* mainView() const { return mainView_; }
    MainMenu* mainMenu() const { return mainMenu_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    MainView* mainView_ = nullptr;
    MainMenu* mainMenu_ = nullptr;
};

}  // namespace mirevo
