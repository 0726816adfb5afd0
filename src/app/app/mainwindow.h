#pragma once
#include <QMainWindow>

namespace mirevo {

class ApplicationController;
class MainView;

// The application's one document window around the main view controller. Closing it ends the
// application (the current pattern is saved on the way out).
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(ApplicationController* controller, QWidget* parent = nullptr);

    MainView* mainView() const { return mainView_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    MainView* mainView_ = nullptr;
};

}  // namespace mirevo
