#pragma once
#include <memory>

#include <QPointer>
#include <QString>
#include <QWidget>

class QAction;
class QCheckBox;
class QLabel;
class QScrollArea;
class QToolButton;

namespace mirevo {

class AnimationExportCommand;
class ApplicationController;
class BookmarkList;
class PatternEditor;
class Preferences;
class PreviewPane;
class PatternDocument;
class HandoffActivity;
class PaletteWidget;
class PictureCommands;
class BookmarkCommands;
class TiledPreviewButton;

// The main window's contents: the title and status labels, the settings palette beside the
// preview pane, and the action buttons under it. It owns the pattern document and the bookmark
// list, hands pattern changes to its PatternEditor and output to PictureCommands and
// BookmarkCommands, and publishes the current pattern as the hand-off activity "CurrentPattern".
//
// Main thread only. The current pattern is saved when the window hides, when the application
// terminates (saveBeforeQuitting) and when the view is destroyed.
class MainView : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kActivityID = "CurrentPattern";
    static constexpr const char* kActivityTitle = "Current Pattern";
    static constexpr const char* kActivityUserInfoKey = "Current Pattern";

    // `preferences` must outlive the view.
    MainView(ApplicationController* controller, Preferences& preferences,
             QWidget* parent = nullptr);
    ~MainView() override;

    // From the application controller.
    void saveBeforeQuitting();
    // Applies a "CurrentPattern" activity's magic code; false (and nothing changes) for any
    // other activity or a code that does not read.
    bool restoreUserActivityState(const std::shared_ptr<HandoffActivity>& activity);
    void updateUserActivityState(HandoffActivity& activity);

    void showUserGuide();
    void saveCurrentPattern();

    // Parts, for the window, its commands and tests.
    PatternEditor* editor() const { return editor_; }
    PreviewPane* preview() const { return preview_; }
    BookmarkCommands* bookmarks() const { return bookmarks_; }
    PictureCommands* pictures() const { return pictures_; }
    AnimationExportCommand* animationExport() const { return animationExport_; }
    // View > Show Tiled (3 x 3), also behind the small button by the preview; stored.
    QAction* tiledPreviewAction() const { return tiledPreviewAction_; }
    TiledPreviewButton* tiledPreviewButton() const { return tiledPreviewButton_; }
    PatternDocument* document() const { return document_.get(); }
    BookmarkList* bookmarkList() const { return bookmarkList_.get(); }
    ApplicationController* controller() const { return controller_; }
    PaletteWidget* paletteWidget() const { return paletteWidget_; }
    QToolButton* randomizeButton() const { return randomizeButton_; }
    QToolButton* resetButton() const { return resetButton_; }
    QToolButton* backButton() const { return backButton_; }
    QToolButton* variationsButton() const { return variationsButton_; }
    QToolButton* bookmarksButton() const { return bookmarksButton_; }
    QToolButton* shareButton() const { return shareButton_; }
    QToolButton* infoButton() const { return infoButton_; }
    QToolButton* patternInfoButton() const { return patternInfoButton_; }
    QCheckBox* animationSwitch() const { return animationSwitch_; }
    QLabel* windowTitleText() const { return windowTitleText_; }
    QLabel* magicModeText() const { return magicModeText_; }
    QLabel* versionText() const { return versionText_; }
    QLabel* betaText() const { return betaText_; }
    const std::shared_ptr<HandoffActivity>& userActivity() const { return userActivity_; }
    // Fade-ins completed so far (each marks the hand-off activity for update).
    int completedFadeIns() const { return completedFadeIns_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;  // saves the current pattern
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void prepareOnce();
    void loadModels();
    void connectObservers();
    void prepareUI();
    void prepBasicUI();
    void prepareActionsUI();
    void prepareSettingsUI();
    void prepMagicUI();
    void updateAppVersionUI();
    // The version's quiet colour, drawn from the palette so it keeps a text's contrast.
    void updateQuietTextColor();
    void updateBetaTextUI();
    void buildLayout();
    // Tab runs as the eye does: palette, preview, then the action bar left to right.
    void orderTabChain();
    void startUserActivity();
    void tearDown();
    QVariantMap currentPatternSettingsAsDict() const;

    QPointer<ApplicationController> controller_;
    Preferences& preferences_;
    std::unique_ptr<PatternDocument> document_;
    std::unique_ptr<BookmarkList> bookmarkList_;
    bool magicallyOpenedDoc_ = false;
    bool tornDown_ = false;
    int completedFadeIns_ = 0;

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

    std::shared_ptr<HandoffActivity> userActivity_;

    PatternEditor* editor_ = nullptr;
    PictureCommands* pictures_ = nullptr;
    BookmarkCommands* bookmarks_ = nullptr;
    AnimationExportCommand* animationExport_ = nullptr;
};

}  // namespace mirevo
