#pragma once
#include <deque>
#include <functional>

#include <QObject>
#include <QPointer>
#include <QString>

#include "app/mainwindow/patternchangecommand.h"
#include "app/popovers/popover.h"

class QMessageBox;
class QTimer;
class QUndoStack;
class QWidget;

namespace mirevo {

class PaletteWidget;
class PatternDocument;
class PatternSettings;
class Popover;
class Preferences;
class PreviewPane;

// Changes to the current pattern and the one re-render chain that follows each of them:
// rerender (closes the pattern-information popover and reloads the palette) -> the preview
// loads the settings and renders in the background -> once it shows that render (or a newer
// one) the overlays follow, then the step the request asked for. A value change from a setting
// popover only re-renders: it neither closes popovers nor fades. Randomize and reset close the
// popovers and fade the preview out and back in.
//
// Main thread only.
class PatternEditor : public QObject {
    Q_OBJECT
public:
    // `view` parents the editor, its popovers and alerts.
    PatternEditor(PatternDocument& document, PreviewPane* preview, Preferences& preferences,
                  QWidget* view);

    // The palette whose popovers report here; `popoverAnchor` is where the pattern
    // information opens.
    void setPalette(PaletteWidget* palette, QWidget* popoverAnchor);

    // What a re-render does once the preview shows it.
    enum class AfterRender { Nothing, FadeIn, AnimationStepDone };

    // A re-render after a change from outside the editor names that change in the history.
    void rerender(AfterRender then = AfterRender::Nothing, const QString& change = {});
    void rerenderAndFadeIn(const QString& change = {}) { rerender(AfterRender::FadeIn, change); }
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

    // The current pattern, as the commands and titles show it.
    int currentFunctionIndex() const;
    QString currentFunctionKeyName() const;
    QString currentFileNameDescription() const;
    QString currentShortDescription() const;
    QString currentFullDescription(const QString& separator) const;
    QString currentMagicCode() const;

    void appearanceChanged();

    // The pattern's history; undo and redo re-render like any other change.
    QUndoStack* undoStack() const { return undoStack_; }
    void undo();
    void redo();
    static constexpr int kHistoryLimit = 200;

signals:
    void animationStopped();

private:
    // Adds a history step if the pattern differs from the last one the history knows.
    void recordChange(const QString& text, quint64 mergeKey = 0);
    void applyFromHistory(const PatternBytes& bytes);
    void settingPopoverOpening(Popover* popover);
    void settingPopoverValueChanged(Popover* popover);
    void renderSettings(AfterRender then);
    void previewShown(quint64 serial);
    void closeCurrentSettingsPopover();
    void reloadPalette();
    // Closes the popovers, fades the preview out, applies the change, re-renders and fades in.
    void changeSettingsWithFade(std::function<void(PatternSettings&)> change, const QString& name);
    void animationTick();

    PatternDocument& document_;
    PreviewPane* preview_;
    Preferences& preferences_;
    QWidget* view_;
    QPointer<PaletteWidget> palette_;
    QPointer<QWidget> popoverAnchor_;
    QPointer<Popover> patternInfoPopover_;
    QPointer<Popover> currentSettingPopover_;
    QUndoStack* undoStack_;
    PatternBytes knownBytes_{};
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
