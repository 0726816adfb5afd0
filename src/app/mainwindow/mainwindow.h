#pragma once
#include <QMainWindow>

#include "core/prefs/preferences.h"

namespace mirevo {

class ApplicationController;
class MainMenu;
class MainView;

// The application's one document window: the main view and the menu bar. Closing it ends the
// application (the current pattern is saved on the way out).
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // Long enough to read a path, short enough not to linger as stale news.
    static constexpr int kStatusMessageMs = 10000;

    explicit MainWindow(ApplicationController* controller, QWidget* parent = nullptr);
    ~MainWindow() override;

    MainView* mainView() const { return mainView_; }
    MainMenu* mainMenu() const { return mainMenu_; }
    Preferences& preferences() { return preferences_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Where the window closed last time, else as large as it asks within the screen.
    void placeOnScreen();
    // The application's one set of preferences, handed to everything the window opens; a window
    // made without an application keeps its own.
    Preferences ownPreferences_;
    Preferences& preferences_;
    MainView* mainView_ = nullptr;
    MainMenu* mainMenu_ = nullptr;
};

}  // namespace mirevo
