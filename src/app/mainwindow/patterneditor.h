#pragma once
#include <deque>
#include <functional>

#include <QObject>
#include <QPointer>
#include <QString>

#include "app/common/patternworkspace.h"
#include "app/popovers/popover.h"

class QMessageBox;
class QTimer;
class QWidget;

namespace mirevo {

class PaletteWidget;
class PatternSettings;
class Popover;
class PreviewPane;

// The main window's changes to the workspace's pattern, and the one re-render chain that
// follows each change the workspace announces, whoever made it: re-render (closes the
// pattern-information popover and reloads the palette) -> the preview
// loads the settings and renders in the background -> once it shows that render (or a newer
// one) the overlays follow, then the step the request asked for. A value change from a setting
// popover only re-renders: it neither closes popovers nor fades. Randomize and reset close the
// popovers and fade the preview out and back in.
//
// Main thread only.
class PatternEditor : public QObject {
    Q_OBJECT
public:
    // `view` parents the editor, its popovers and alerts; the workspace outlives the editor.
    PatternEditor(PatternWorkspace& workspace, PreviewPane* preview, QWidget* view);

    // The palette whose popovers report here; `popoverAnchor` is where the pattern
    // information opens.
    void setPalette(PaletteWidget* palette, QWidget* popoverAnchor);

    // What a re-render does once the preview shows it.
    enum class AfterRender { Nothing, FadeIn, AnimationStepDone };

    // Renders the pattern as it is; a change the history has not seen becomes a step.
    void rerender(AfterRender then = AfterRender::Nothing);
    void rerenderAndFadeIn() { rerender(AfterRender::FadeIn); }
    void randomize();
    // Opens the grid of variations of the current pattern; adopting one is one step.
    void showVariations();
    void adopt(const PatternSettings& settings, const QString& change);
    QMessageBox* confirmReset();  // the open reset alert
    void reset();
    void showPatternInfo();
    void setAnimating(bool on);
    bool isAnimating() const { return animationTimer_ != nullptr; }
    void stopAnimating();

    void closeAnyPopovers();
    void closePatternInfoPopover();
    Popover* patternInfoPopover() const { return patternInfoPopover_; }
    Popover* currentSettingsPopover() const { return currentSettingPopover_; }

    void appearanceChanged();

    // The workspace's history; undo and redo re-render like any other change.
    void undo();
    void redo();

signals:
    void animationStopped();

private:
    void patternChanged(PatternWorkspace::Change what);
    void settingPopoverOpening(Popover* popover);
    void settingPopoverValueChanged(Popover* popover);
    void renderSettings(AfterRender then);
    void previewShown(quint64 serial);
    void closeCurrentSettingsPopover();
    void reloadPalette();
    // Closes the popovers, fades the preview out, applies the change, re-renders and fades in.
    void changeSettingsWithFade(std::function<void(PatternSettings&)> change, const QString& name);
    void animationTick();

    PatternWorkspace& workspace_;
    PreviewPane* preview_;
    QWidget* view_;
    QPointer<PaletteWidget> palette_;
    QPointer<QWidget> popoverAnchor_;
    QPointer<Popover> patternInfoPopover_;
    QPointer<Popover> currentSettingPopover_;
    // A new key each time a setting popover opens: steps merge while one popover stays open.
    quint64 popoverSession_ = 0;
    QTimer* animationTimer_ = nullptr;
    bool animationStepInFlight_ = false;
    struct PendingRender {
        quint64 serial;
        AfterRender then;
    };
    std::deque<PendingRender> pending_;  // in request order
};

}  // namespace mirevo
