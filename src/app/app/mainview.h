#pragma once
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

#include "app/app/popover.h"

class QAction;
class QFileDialog;
class QImage;
class QMenu;
class QMimeData;
class QUrl;
class QAbstractButton;
class QCheckBox;
class QLabel;
class QMessageBox;
class QTimer;
class QToolButton;

namespace mirevo {

class ApplicationController;
class BookmarkPopover;
class BookmarkList;
class PatternSettings;
class PatternDocument;
class PreviewWidget;
class GraphPaperOverlay;
class HandoffActivity;
class PatternInfoPopover;
class PaletteWidget;
class PictureCommands;
class BookmarkCommands;

// The main window's contents: the settings palette, the pattern preview with the checkerboard
// behind it and the tile grid / crop marks over it, the action buttons and labels. It owns the
// pattern document and the bookmark list, turns every action into a change of the current
// settings followed by one re-render chain, keeps the open popovers in order and publishes the
// current pattern as the hand-off activity "CurrentPattern".
//
// The re-render chain: rerender (closes the pattern-information popover and reloads the
// palette) -> valueChanged (loads the settings into the preview) -> renderPreview (background
// render; then a redraw, the overlays, and the caller's completion). A value change from a setting popover enters at
// valueChanged: it neither closes popovers nor fades.
//
// Save, copy and share commands live in PictureCommands, the bookmark commands in
// BookmarkCommands.
//
// Main thread only. The current pattern is saved when the window hides, when the application
// terminates (saveBeforeQuitting) and when the view is destroyed.
class MainView : public QWidget {
    Q_OBJECT
public:
    static constexpr double kFadeOutSeconds = 0.2;
    static constexpr double kFadeInSeconds = 0.6;
    static constexpr const char* kActivityID = "CurrentPattern";
    static constexpr const char* kActivityTitle = "Current Pattern";
    static constexpr const char* kActivityUserInfoKey = "Current Pattern";
    static constexpr int kPreviewSide = 600;

    explicit MainView(ApplicationController* controller, QWidget* parent = nullptr);
    ~MainView() override;

    // From the application controller.
    void saveBeforeQuitting();
    // Applies a "CurrentPattern" activity's magic code; false (and nothing changes) for any
    // other activity or a code that does not read.
    bool restoreUserActivityState(const std::shared_ptr<HandoffActivity>& activity);
    void updateUserActivityState(HandoffActivity& activity);

    // Popover callbacks.
    void settingPopoverOpening(Popover* popover);
    void settingPopoverValueChanged(Popover* popover);

    // User actions.
    void randomizeButtonPressed();
    QMessageBox* resetButtonPressed();  // the open reset alert
    void doResetAction();
    void patternInfoButtonPressed();
    void handleAnimationChanged(QAbstractButton* sender);
    void showUserGuide();
    // Bookmark commands; save, copy and share.
    BookmarkCommands* bookmarks() const { return bookmarks_; }

    // Save, copy and share.
    PictureCommands* pictures() const { return pictures_; }

    // Queries.
    int currentEquationIndex() const;
    QString currentFunctionKeyName() const;
    QString currentFileNameDescription() const;
    QString currentShortDescription() const;
    QString currentFullDescription(const QString& separator) const;
    double normedValueForMSettingItemAtIndex(int index) const;
    int intValueForMSettingItemAtIndex(int index) const;
    QString currentMagicCode() const;

    // Pipeline.
    void rerender(std::function<void()> completion = {});
    void valueChanged(PatternSettings& settings, std::function<void()> completion = {});
    void renderPreview(std::function<void()> completion = {});
    void fadePreviewOut(std::function<void()> completion = {});
    void fadePreviewIn(std::function<void()> completion = {});
    void setBusyWorking(bool busy);
    void closeAnyPopovers();
    void closePatternInfoPopover();
    void closeCurrentSettingsPopover();
    void reloadPalette();
    void updateGraphPaperCropView();
    void updateTransparencyCheckersView();
    void showGraphPaperCropView(bool show);
    QSizeF numGridsBasedOnTileFactor() const;
    void windowAppearanceChanged();
    void saveCurrentPattern();

    // Parts, for the window, its features and tests.
    PatternDocument* document() const { return document_.get(); }
    BookmarkList* bookmarkList() const { return bookmarkList_.get(); }
    ApplicationController* controller() const { return controller_; }
    PreviewWidget* previewWidget() const { return previewWidget_; }
    GraphPaperOverlay* graphPaperViewTransCheckers() const { return graphPaperViewTransCheckers_; }
    GraphPaperOverlay* graphPaperViewCrosshair() const { return graphPaperViewCrosshair_; }
    QWidget* previewContainer() const { return previewContainer_; }
    QLabel* previewBusyText() const { return previewBusyText_; }
    PaletteWidget* paletteWidget() const {
        return paletteWidget_;
    }
    Popover* patternInfoPopover() const;
    Popover* currentSettingsPopover() const { return currentSettingPopover_; }
    QToolButton* randomizeButton() const { return randomizeButton_; }
    QToolButton* resetButton() const { return resetButton_; }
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
    bool isAnimating() const { return animationTimer_ != nullptr; }
    // Fade-ins completed so far (each marks the hand-off activity for update).
    int completedFadeIns() const { return completedFadeIns_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;  // saves the current pattern

private:
    // Closes the popovers, fades the preview out, applies the change, re-renders and fades in.
    void changeSettingsWithFade(std::function<void(PatternSettings&)> change);
    void prepareOnce();
    void loadModels();
    void connectObservers();
    void prepareUI();
    void prepBasicUI();
    void prepareActionsUI();
    void prepareSettingsUI();
    void preparePreviewUI();
    void prepareGraphPaperViews();
    void prepMagicUI();
    void updateAppVersionUI();
    void updateBetaTextUI();
    void buildLayout();
    void startUserActivity();
    void animationTick();
    void tearDown();
    QVariantMap currentPatternSettingsAsDict() const;
    std::function<void()> queuedCompletion(std::function<void()> completion);

    QPointer<ApplicationController> controller_;
    std::unique_ptr<PatternDocument> document_;
    std::unique_ptr<BookmarkList> bookmarkList_;
    QPointer<Popover> patternInfoPopoverRef_;
    QPointer<Popover> currentSettingPopover_;
    bool magicallyOpenedDoc_ = false;
    bool preparedUI_ = false;
    bool tornDown_ = false;
    int completedFadeIns_ = 0;

    PaletteWidget* paletteWidget_ = nullptr;
    QWidget* settingsContainer_ = nullptr;
    QWidget* actionContainer_ = nullptr;
    QToolButton* randomizeButton_ = nullptr;
    QToolButton* resetButton_ = nullptr;
    QToolButton* bookmarksButton_ = nullptr;
    QToolButton* shareButton_ = nullptr;
    QToolButton* infoButton_ = nullptr;
    QToolButton* patternInfoButton_ = nullptr;
    QCheckBox* animationSwitch_ = nullptr;
    QWidget* previewFrame_ = nullptr;
    QWidget* previewContainer_ = nullptr;
    GraphPaperOverlay* graphPaperViewTransCheckers_ = nullptr;
    PreviewWidget* previewWidget_ = nullptr;
    GraphPaperOverlay* graphPaperViewCrosshair_ = nullptr;
    QLabel* previewBusyText_ = nullptr;
    QLabel* windowTitleText_ = nullptr;
    QLabel* magicModeText_ = nullptr;
    QLabel* betaText_ = nullptr;
    QLabel* versionText_ = nullptr;

    std::shared_ptr<HandoffActivity> userActivity_;
    QTimer* animationTimer_ = nullptr;
    bool animationStepInFlight_ = false;

    PictureCommands* pictures_ = nullptr;
    BookmarkCommands* bookmarks_ = nullptr;
};

}  // namespace mirevo
