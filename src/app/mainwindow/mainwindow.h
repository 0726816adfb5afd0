#pragma once
#include <QMainWindow>

#include "app/common/appidentity.h"

namespace mirevo {

class MainMenu;
class MainView;
class PatternHandoff;
class PatternWorkspace;

// The application's one document window over a pattern workspace: the main view, the menu bar
// and the status bar, and the workspace's pattern published as the hand-off activity. Closing
// it ends the application (the current pattern is saved on the way out).
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // Long enough to read a path, short enough not to linger as stale news.
    static constexpr int kStatusMessageMs = 10000;

    // The workspace must outlive the window.
    MainWindow(PatternWorkspace& workspace, const AppIdentity& identity, QWidget* parent = nullptr);
    ~MainWindow() override;

    PatternWorkspace& workspace() const { return workspace_; }
    MainView* mainView() const { return mainView_; }
    MainMenu* mainMenu() const { return mainMenu_; }
    PatternHandoff* handoff() const { return handoff_; }

    // Stops the animation and saves the pattern, once.
    void saveBeforeQuitting();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Where the window closed last time, else as large as it asks within the screen.
    void placeOnScreen();

    PatternWorkspace& workspace_;
    PatternHandoff* handoff_ = nullptr;
    MainView* mainView_ = nullptr;
    MainMenu* mainMenu_ = nullptr;
};

}  // namespace mirevo
