/*
 * Carries edits to the workspace's pattern and turns each change the workspace announces into a
 * render request, then runs the follow-up that belongs to that change once the preview shows it.
 * Requests wait in pending_ under the serial the preview gave them, and previewShown answers them
 * from the front. Fading edits touch the settings only after the fade-out, and the workspace's
 * signal then brings them back here to be rendered. The animation timer feeds the same chain, with
 * a flag that holds the next step back until the last one is on screen.
 */
#include "app/mainwindow/patterneditor.h"

#include <array>
#include <chrono>
#include <vector>

#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include "app/common/alertprompt.h"
#include "app/common/localizedstrings.h"
#include "app/common/settinglocks.h"
#include "app/common/settingtexts.h"
#include "app/palette/palettewidget.h"
#include "app/popovers/patterninfopopover.h"
#include "app/popovers/popover.h"
#include "app/variations/variationsdialog.h"
#include "app/views/fader.h"
#include "app/views/previewpane.h"
#include "app/views/previewwidget.h"
#include "core/prefs/preferences.h"

namespace mirevo {

namespace {
// The animation asks for a step this often; a step waits while the last one still renders.
constexpr std::chrono::milliseconds kAnimationTick{34};  // 30 a second, rounded up

// How each kind of change is shown: a new pattern as a whole fades in; one setting moving in
// its popover leaves the popovers and the palette as they are.
struct ChangeShown {
    // Queued with the render request and acted on only when the preview reports that render or a
    // later one.
    PatternEditor::AfterRender then;
    bool closesInfoAndReloadsPalette;
};
// Indexed by the numeric value of PatternWorkspace::Change, so the rows must stay in that enum's
// order. at() throws on a value past the last row.
constexpr std::array<ChangeShown, 4> kChangeShown{{
    {PatternEditor::AfterRender::FadeIn, true},             // Replaced
    {PatternEditor::AfterRender::Nothing, false},           // Adjusted
    {PatternEditor::AfterRender::AnimationStepDone, true},  // Animated
    {PatternEditor::AfterRender::Nothing, true},            // Recalled
}};
}  // namespace

PatternEditor::PatternEditor(PatternWorkspace& workspace, PreviewPane* preview, QWidget* view)
    : QObject(view), workspace_(workspace), preview_(preview), view_(view) {
    connect(preview->previewWidget(), &PreviewWidget::shown, this, &PatternEditor::previewShown);
    // Code that calls workspace_.changed() must not render as well: the render follows from this
    // signal.
    connect(&workspace_, &PatternWorkspace::patternChanged, this, &PatternEditor::patternChanged);
}

// Call this once for a palette. The connections are not unique, so a second call with the same one
// would deliver each popover signal twice and raise the session twice for one opening.
void PatternEditor::setPalette(PaletteWidget* palette, QWidget* popoverAnchor) {
    palette_ = palette;
    popoverAnchor_ = popoverAnchor;
    connect(palette, &PaletteWidget::popoverOpening, this, &PatternEditor::settingPopoverOpening);
    connect(palette, &PaletteWidget::popoverValueChanged, this,
            &PatternEditor::settingPopoverValueChanged);
}

// ---- the re-render chain ---------------------------------------------------------------------

void PatternEditor::rerender(AfterRender then) {
    // An animation frame records no step of its own; stopAnimating records the run as one.
    if (then != AfterRender::AnimationStepDone)
        workspace_.recordStep(LocalizedStrings::text("kStepChangePattern"));
    renderSettings(then);
    closePatternInfoPopover();
    reloadPalette();
}

void PatternEditor::patternChanged(PatternWorkspace::Change what) {
    const ChangeShown& shown = kChangeShown.at(static_cast<size_t>(what));
    renderSettings(shown.then);
    // An Adjusted change ends here: its render is queued, and the popover the user is moving keeps
    // a palette that is not rebuilt under it.
    if (!shown.closesInfoAndReloadsPalette) return;
    closePatternInfoPopover();
    reloadPalette();
}

// The settings are loaded first, so that the serial stands for this state. Serials must not fall
// from one request to the next, since previewShown stops at the first one that is too new.
void PatternEditor::renderSettings(AfterRender then) {
    preview_->previewWidget()->loadSettings(workspace_.settings());
    pending_.push_back({preview_->previewWidget()->requestRender(), then});
}

// One shown render answers every request up to its serial, because renders in between may be
// skipped. With 5, 6 and 7 waiting and 6 shown, 5 and 6 are answered in that order and 7 stays.
void PatternEditor::previewShown(quint64 serial) {
    if (pending_.empty() || pending_.front().serial > serial) return;
    // A step may ask for a new render; take the answered requests out first.
    std::vector<AfterRender> due;
    while (!pending_.empty() && pending_.front().serial <= serial) {
        due.push_back(pending_.front().then);
        pending_.pop_front();
    }
    for (AfterRender then : due) {
        preview_->showOverlaysFor(workspace_.settings());
        switch (then) {
            case AfterRender::Nothing:
                break;
            case AfterRender::FadeIn:
                preview_->fadeIn();
                break;
            case AfterRender::AnimationStepDone:
                // Lets the next tick of the timer advance the pattern.
                animationStepInFlight_ = false;
                break;
        }
    }
}

void PatternEditor::reloadPalette() {
    if (palette_) palette_->reloadData();
}

void PatternEditor::appearanceChanged() {
    reloadPalette();
    rerender();
}

// ---- popovers --------------------------------------------------------------------------------

void PatternEditor::closeAnyPopovers() {
    closePatternInfoPopover();
    closeCurrentSettingsPopover();
}

void PatternEditor::closePatternInfoPopover() {
    if (patternInfoPopover_) patternInfoPopover_->closePopover();
    // Cleared by hand, since the QPointer turns null only when the popover is destroyed.
    patternInfoPopover_ = nullptr;
}

void PatternEditor::closeCurrentSettingsPopover() {
    if (currentSettingPopover_) currentSettingPopover_->closePopover();
    currentSettingPopover_ = nullptr;
}

void PatternEditor::settingPopoverOpening(Popover* popover) {
    // Only an ID of zero or more stands for a setting; settingPopoverValueChanged looks the
    // setting up by it.
    if (popover != nullptr && popover->popoverID() >= 0) {
        currentSettingPopover_ = popover;
        ++popoverSession_;
    }
}

// Reports the new value under a merge key. In session 3, setting 5 gives (3 << 8) | 6 = 774; after
// the popover is opened again, session 4 gives 1030, and so a new step.
void PatternEditor::settingPopoverValueChanged(Popover* popover) {
    if (popover == nullptr || popover->popoverID() < 0) return;
    const Setting* setting = workspace_.settings().setting(popover->popoverID());
    const QString name =
        setting ? SettingTexts::name(*setting) : LocalizedStrings::text("kStepSetting");
    // The session in the high bits, the setting in the low: another setting starts a new step.
    workspace_.changed(PatternWorkspace::Change::Adjusted, name,
                       (popoverSession_ << 8) | (static_cast<quint64>(popover->popoverID()) + 1));
}

void PatternEditor::showPatternInfo() {
    closePatternInfoPopover();
    auto* popover =
        PatternInfoPopover::makePopover(view_, &workspace_.document(), workspace_.preferences());
    popover->setPopoverID(Popover::kPatternInfoId);
    patternInfoPopover_ = popover;
    QWidget* anchor = popoverAnchor_ ? popoverAnchor_.data() : view_;
    Popover::showPopover(popover, anchor->rect(), anchor, Qt::RightEdge);
}

// ---- changes ---------------------------------------------------------------------------------

void PatternEditor::changeSettingsWithFade(std::function<void(PatternSettings&)> change,
                                           const QString& name) {
    closeAnyPopovers();
    // The change is applied to the settings as they are when the fade-out ends, not as they were
    // at the call. With the editor as context, Qt drops the connection if the editor goes first.
    connect(
        preview_->fadeOut(), &Fader::finished, this,
        [this, change = std::move(change), name] {
            // A change made while animating starts from the frame on screen.
            if (isAnimating()) stopAnimating();
            // The settings must be altered before changed() announces them, since the announcement
            // renders them. Replaced then fades the preview back in.
            change(workspace_.settings());
            workspace_.changed(PatternWorkspace::Change::Replaced, name);
        },
        Qt::QueuedConnection);
}

void PatternEditor::randomize() {
    // The locks are read at the command, so one switched during the fade does not affect this
    // draw.
    const PatternSettings::LockMask locked = SettingLocks::mask(workspace_.preferences());
    changeSettingsWithFade([locked](PatternSettings& settings) { settings.randomize(locked); },
                           LocalizedStrings::text("kStepRandomize"));
}

void PatternEditor::showVariations() {
    closeAnyPopovers();
    auto* dialog =
        new VariationsDialog(workspace_.settings(), SettingLocks::mask(workspace_.preferences()),
                             workspace_.preferences(), view_);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &VariationsDialog::adopted, this, [this](const PatternSettings& settings) {
        adopt(settings, LocalizedStrings::text("kStepVariation"));
    });
    dialog->open();
}

void PatternEditor::adopt(const PatternSettings& settings, const QString& change) {
    // Copied to bytes at once, because the caller's reference need not last until the fade ends.
    const PatternBytes bytes = PatternChangeCommand::bytesOf(settings);
    changeSettingsWithFade(
        [bytes](PatternSettings& target) { PatternChangeCommand::applyBytes(target, bytes); },
        change);
}

QMessageBox* PatternEditor::confirmReset() {
    // The alert belongs to the view and may be answered after the editor is gone.
    QPointer<PatternEditor> self(this);
    return AlertPrompt::postWarningAlert(
        view_, AlertPrompt::Kind::Destructive, LocalizedStrings::text("kAlertReset_Title"),
        LocalizedStrings::text("kAlertReset_Text"), LocalizedStrings::text("kAlertReset_Btn_OK"),
        LocalizedStrings::text("kAlertReset_Btn_Cancel"),
        [self] {
            if (self) self->reset();
        },
        {});
}

void PatternEditor::reset() {
    changeSettingsWithFade([](PatternSettings& settings) { settings.resetAll(); },
                           LocalizedStrings::text("kStepReset"));
}

void PatternEditor::setAnimating(bool on) {
    if (!on) {
        stopAnimating();
        return;
    }
    if (animationTimer_ != nullptr) return;
    workspace_.settings().startAnimation();
    // A run stopped while its frame was still rendering leaves this set, which would hold back the
    // first tick of the new run.
    animationStepInFlight_ = false;
    animationTimer_ = new QTimer(this);
    animationTimer_->setTimerType(Qt::PreciseTimer);
    animationTimer_->setInterval(kAnimationTick);
    connect(animationTimer_, &QTimer::timeout, this, &PatternEditor::animationTick);
    animationTimer_->start();
}

void PatternEditor::stopAnimating() {
    if (animationTimer_ == nullptr) return;
    delete animationTimer_;
    // Cleared before the signal, so that slots already find isAnimating() false and a nested call
    // returns at once.
    animationTimer_ = nullptr;
    workspace_.recordStep(LocalizedStrings::text("kStepAnimation"));
    emit animationStopped();
}

// ---- history ---------------------------------------------------------------------------------

void PatternEditor::undo() {
    // The frame on screen is where the animation leaves the pattern: that is a step of its own.
    stopAnimating();
    // An open setting popover would show a value the history no longer has.
    closeAnyPopovers();
    workspace_.undo();
}

void PatternEditor::redo() {
    // Stopped first, so that no later tick moves the pattern on from the restored state.
    stopAnimating();
    closeAnyPopovers();
    workspace_.redo();
}

void PatternEditor::animationTick() {
    // One step at a time: the next waits until the preview shows the last.
    if (animationStepInFlight_) return;
    // Set before the render is requested and cleared by previewShown. If a frame takes 100 ms, the
    // ticks at 34 and 68 ms do nothing and the one at 102 ms advances.
    animationStepInFlight_ = true;
    workspace_.settings().advanceAnimation();
    workspace_.changed(PatternWorkspace::Change::Animated);
}

}  // namespace mirevo
