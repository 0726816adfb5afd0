#include "app/mainwindow/patterneditor.h"

#include <chrono>
#include <vector>

#include <QMessageBox>
#include <QTimer>
#include <QUndoStack>
#include <QWidget>

#include "app/app/alertprompt.h"
#include "app/app/localizedstrings.h"
#include "app/app/settingtexts.h"
#include "app/palette/palettewidget.h"
#include "app/palette/settinglocks.h"
#include "app/popovers/patterninfopopover.h"
#include "app/popovers/popover.h"
#include "app/variations/variationsdialog.h"
#include "app/views/fader.h"
#include "app/views/previewpane.h"
#include "app/views/previewwidget.h"
#include "core/codes/patterncodes.h"
#include "core/document/patterndocument.h"
#include "core/prefs/preferences.h"

namespace mirevo {

namespace {
// The animation asks for a step this often; a step waits while the last one still renders.
constexpr std::chrono::milliseconds kAnimationTick{34};  // 30 a second, rounded up
}  // namespace

PatternEditor::PatternEditor(PatternDocument& document, PreviewPane* preview,
                             Preferences& preferences, QWidget* view)
    : QObject(view),
      document_(document),
      preview_(preview),
      preferences_(preferences),
      view_(view),
      undoStack_(new QUndoStack(this)),
      knownBytes_(PatternChangeCommand::bytesOf(document.settings())) {
    undoStack_->setUndoLimit(kHistoryLimit);
    connect(preview->previewWidget(), &PreviewWidget::shown, this, &PatternEditor::previewShown);
}

void PatternEditor::setPalette(PaletteWidget* palette, QWidget* popoverAnchor) {
    palette_ = palette;
    popoverAnchor_ = popoverAnchor;
    connect(palette, &PaletteWidget::popoverOpening, this, &PatternEditor::settingPopoverOpening);
    connect(palette, &PaletteWidget::popoverValueChanged, this,
            &PatternEditor::settingPopoverValueChanged);
}

// ---- the re-render chain ---------------------------------------------------------------------

void PatternEditor::rerender(AfterRender then, const QString& change) {
    if (then != AfterRender::AnimationStepDone)
        recordChange(change.isEmpty() ? LocalizedStrings::text("kStepChangePattern") : change);
    renderSettings(then);
    closePatternInfoPopover();
    reloadPalette();
}

void PatternEditor::renderSettings(AfterRender then) {
    preview_->previewWidget()->loadSettings(document_.settings());
    pending_.push_back({preview_->previewWidget()->requestRender(), then});
}

void PatternEditor::previewShown(quint64 serial) {
    if (pending_.empty() || pending_.front().serial > serial) return;
    // A step may ask for a new render; take the answered requests out first.
    std::vector<AfterRender> due;
    while (!pending_.empty() && pending_.front().serial <= serial) {
        due.push_back(pending_.front().then);
        pending_.pop_front();
    }
    for (AfterRender then : due) {
        preview_->showOverlaysFor(document_.settings());
        switch (then) {
            case AfterRender::Nothing:
                break;
            case AfterRender::FadeIn:
                preview_->fadeIn();
                break;
            case AfterRender::AnimationStepDone:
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
    patternInfoPopover_ = nullptr;
}

void PatternEditor::closeCurrentSettingsPopover() {
    if (currentSettingPopover_) currentSettingPopover_->closePopover();
    currentSettingPopover_ = nullptr;
}

void PatternEditor::settingPopoverOpening(Popover* popover) {
    if (popover != nullptr && popover->popoverID() >= 0) {
        currentSettingPopover_ = popover;
        ++popoverSession_;
    }
}

void PatternEditor::settingPopoverValueChanged(Popover* popover) {
    if (popover == nullptr || popover->popoverID() < 0) return;
    const Setting* setting = document_.settings().setting(popover->popoverID());
    const QString name = setting ? SettingTexts::name(*setting) : LocalizedStrings::text("kStepSetting");
    // The session in the high bits, the setting in the low: another setting starts a new step.
    recordChange(name, (popoverSession_ << 8) | (static_cast<quint64>(popover->popoverID()) + 1));
    renderSettings(AfterRender::Nothing);
}

void PatternEditor::showPatternInfo() {
    closePatternInfoPopover();
    auto* popover = PatternInfoPopover::makePopover(view_, &document_, preferences_);
    popover->setPopoverID(Popover::kPatternInfoId);
    patternInfoPopover_ = popover;
    QWidget* anchor = popoverAnchor_ ? popoverAnchor_.data() : view_;
    Popover::showPopover(popover, anchor->rect(), anchor, Qt::RightEdge);
}

// ---- changes ---------------------------------------------------------------------------------

void PatternEditor::changeSettingsWithFade(std::function<void(PatternSettings&)> change,
                                           const QString& name) {
    closeAnyPopovers();
    connect(
        preview_->fadeOut(), &Fader::finished, this,
        [this, change = std::move(change), name] {
            // A change made while animating starts from the frame on screen.
            if (isAnimating()) stopAnimating();
            change(document_.settings());
            rerenderAndFadeIn(name);
        },
        Qt::QueuedConnection);
}

void PatternEditor::randomize() {
    const PatternSettings::LockMask locked = SettingLocks::mask(preferences_);
    changeSettingsWithFade([locked](PatternSettings& settings) { settings.randomize(locked); },
                           LocalizedStrings::text("kStepRandomize"));
}

void PatternEditor::showVariations() {
    closeAnyPopovers();
    auto* dialog = new VariationsDialog(document_.settings(), SettingLocks::mask(preferences_),
                                        preferences_, view_);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &VariationsDialog::adopted, this, [this](const PatternSettings& settings) {
        adopt(settings, LocalizedStrings::text("kStepVariation"));
    });
    dialog->open();
}

void PatternEditor::adopt(const PatternSettings& settings, const QString& change) {
    const PatternBytes bytes = PatternChangeCommand::bytesOf(settings);
    changeSettingsWithFade(
        [bytes](PatternSettings& target) { PatternChangeCommand::applyBytes(target, bytes); },
        change);
}

QMessageBox* PatternEditor::confirmReset() {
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
    document_.settings().startAnimation();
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
    animationTimer_ = nullptr;
    recordChange(LocalizedStrings::text("kStepAnimation"));
    emit animationStopped();
}

// ---- history ---------------------------------------------------------------------------------

void PatternEditor::recordChange(const QString& text, quint64 mergeKey) {
    const PatternBytes now = PatternChangeCommand::bytesOf(document_.settings());
    if (now == knownBytes_) return;
    const PatternBytes before = knownBytes_;
    knownBytes_ = now;
    QPointer<PatternEditor> self(this);
    undoStack_->push(
        new PatternChangeCommand(text, before, now, mergeKey, [self](const PatternBytes& bytes) {
            if (self) self->applyFromHistory(bytes);
        }));
}

void PatternEditor::applyFromHistory(const PatternBytes& bytes) {
    PatternChangeCommand::applyBytes(document_.settings(), bytes);
    knownBytes_ = bytes;
    renderSettings(AfterRender::Nothing);
    closePatternInfoPopover();
    reloadPalette();
}

void PatternEditor::undo() {
    // The frame on screen is where the animation leaves the pattern: that is a step of its own.
    stopAnimating();
    // An open setting popover would show a value the history no longer has.
    closeAnyPopovers();
    undoStack_->undo();
}

void PatternEditor::redo() {
    stopAnimating();
    closeAnyPopovers();
    undoStack_->redo();
}

void PatternEditor::animationTick() {
    // One step at a time: the next waits until the preview shows the last.
    if (animationStepInFlight_) return;
    animationStepInFlight_ = true;
    document_.settings().advanceAnimation();
    rerender(AfterRender::AnimationStepDone);
}

// ---- the current pattern ---------------------------------------------------------------------

int PatternEditor::currentFunctionIndex() const {
    return document_.settings().byteValue(SettingIndex::Function);
}

QString PatternEditor::currentFunctionKeyName() const {
    if (!document_.catalogue()) return {};
    const auto& eqs = document_.catalogue()->entries();
    const auto i = static_cast<size_t>(currentFunctionIndex());
    return i < eqs.size() ? QString::fromStdString(eqs[i].name()) : QString();
}

QString PatternEditor::currentFileNameDescription() const {
    return QString::fromStdString(PatternCodes::fileNameStem(document_.settings()));
}

QString PatternEditor::currentShortDescription() const {
    return QString::fromStdString(PatternCodes::summary(document_.settings()));
}

QString PatternEditor::currentFullDescription(const QString& separator) const {
    return SettingTexts::description(document_.settings(), separator, preferences_.useGrayScale());
}

QString PatternEditor::currentMagicCode() const {
    return QString::fromStdString(PatternCodes::encode(document_.settings()));
}

}  // namespace mirevo
