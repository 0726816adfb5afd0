#pragma once
#include <QWidget>

#include "app/common/appidentity.h"

class QAction;
class QCheckBox;
class QLabel;
class QScrollArea;
class QToolButton;

namespace mirevo {

class AnimationExportCommand;
class BookmarkCommands;
class PaletteWidget;
class PatternEditor;
class PatternWorkspace;
class PictureCommands;
class PreviewPane;
class TiledPreviewButton;

// The main window's contents: the title and status labels, the settings palette beside the
// preview pane, and the action buttons under it, wired to the PatternEditor and the picture,
// bookmark and animation commands it makes over the window's workspace.
//
// Main thread only. The current pattern is saved when the view hides, when the application
// terminates (saveBeforeQuitting) and when the view is destroyed.
class MainView : public QWidget {
    Q_OBJECT
public:
    // The workspace must outlive the view.
    MainView(PatternWorkspace& workspace, const AppIdentity& identity, QWidget* parent = nullptr);
    ~MainView() override;

    // Stops the animation and saves the pattern, once.
    void saveBeforeQuitting();

    // What the window's menus and status bar reach.
    PatternEditor* editor() const { return editor_; }
    PictureCommands* pictures() const { return pictures_; }
    PatternWorkspace& workspace() const { return workspace_; }
    BookmarkCommands* bookmarks() const { return bookmarks_; }
    AnimationExportCommand* animationExport() const { return animationExport_; }
    // View > Show Tiled (3 x 3), also behind the small button by the preview; stored.
    QAction* tiledPreviewAction() const { return tiledPreviewAction_; }
    // The Animate switch; Pattern > Animate follows it.
    QCheckBox* animationSwitch() const { return animationSwitch_; }

signals:
    // The preview faded in on a new pattern.
    void fadedIn();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;  // saves the current pattern
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildLayout();
    void prepareUI();
    void prepareActionsUI();
    void prepareSettingsUI();
    void updateMagicModeUI();
    // The version's quiet colour, drawn from the palette so it keeps a text's contrast.
    void updateQuietTextColor();
    // Tab runs as the eye does: palette, preview, then the action bar left to right.
    void orderTabChain();

    PatternWorkspace& workspace_;
    const AppIdentity identity_;
    bool tornDown_ = false;

    PaletteWidget* paletteWidget_ = nullptr;
    QWidget* settingsContainer_ = nullptr;
    QScrollArea* settingsScroll_ = nullptr;
    QWidget* actionContainer_ = nullptr;
    QToolButton* randomizeButton_ = nullptr;
    QToolButton* resetButton_ = nullptr;
    QToolButton* backButton_ = nullptr;
    QToolButton* variationsButton_ = nullptr;
    QToolButton* bookmarksButton_ = nullptr;
    QToolButton* shareButton_ = nullptr;
    QToolButton* infoButton_ = nullptr;
    QToolButton* patternInfoButton_ = nullptr;
    QCheckBox* animationSwitch_ = nullptr;
    QAction* tiledPreviewAction_ = nullptr;
    TiledPreviewButton* tiledPreviewButton_ = nullptr;
    PreviewPane* preview_ = nullptr;
    QLabel* windowTitleText_ = nullptr;
    QLabel* magicModeText_ = nullptr;
    QLabel* betaText_ = nullptr;
    QLabel* versionText_ = nullptr;

    PatternEditor* editor_ = nullptr;
    PictureCommands* pictures_ = nullptr;
    BookmarkCommands* bookmarks_ = nullptr;
    AnimationExportCommand* animationExport_ = nullptr;
};

}  // namespace mirevo
