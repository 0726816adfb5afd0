/*
 * Shows the pattern with its palette and action bar, and owns the document whose settings they all
 * work on. A change is written into those settings, then rerender() or valueChanged() hands them
 * to the preview, which renders on a worker and calls back on the main thread; only then are the
 * overlays brought up to date. Button actions wrap this chain in a fade out and a fade in, and the
 * animation timer feeds it step by step. The constructor builds widgets and document, while the
 * palette and the header texts wait for the first show. The pattern is saved on hiding and at
 * teardown, and travels to other devices as a text code in a hand-off activity.
 */
#include "app/app/mainview.h"
#include "app/app/bookmarkcommands.h"
#include "app/app/picturecommands.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QShowEvent>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/app/applicationcontroller.h"
#include "app/app/alertprompt.h"
#include "app/app/localizedstrings.h"
#include "app/app/patterninfopopover.h"
#include "app/app/palettewidget.h"
#include "core/codes/bookmarklist.h"
#include "core/codes/patterncodes.h"
#include "app/companions/companioncommands.h"
#include "core/document/patterndocument.h"
#include "platform/output/imagethumbnailcodec.h"
#include "core/prefs/preferences.h"
#include "app/preferences/appearancenotifier.h"
#include "platform/services/handoffactivities.h"
#include "app/views/fader.h"
#include "app/views/previewwidget.h"
#include "app/views/graphpaperoverlay.h"
#include "app/views/buttonstate.h"

namespace mirevo {

namespace {
// The animation asks for a step this often; a step waits while the last one still renders.
constexpr std::chrono::milliseconds kAnimationTick{34};  // 30 a second, rounded up

// Takes text keys rather than texts and looks them up once, here, so the button keeps the language
// that was installed when it was made. The parent owns the result.
QToolButton* makeActionButton(QWidget* parent, const char* objectName, const QString& iconPath,
                              const char* textKey, const char* tipKey) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(objectName));
    button->setIcon(QIcon(iconPath));
    button->setIconSize(QSize(22, 22));
    button->setText(LocalizedStrings::text(textKey));
    button->setToolTip(LocalizedStrings::text(tipKey));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumWidth(76);
    return button;
}

// Keeps the preview's stacked layers (checkerboard, pattern, grid) on the container's rectangle.
class StackedLayersFilter : public QObject {
public:
    using QObject::QObject;
    // Does by hand what a layout would not: give all layers the same rectangle, one above the
    // other. Install it only on widgets, as the watched object is cast without a check.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize) {
            auto* container = static_cast<QWidget*>(watched);
            for (QObject* child : container->children()) {
                // The filter is itself a child of the container and is no widget, so the cast is
                // needed to pass over it.
                if (auto* w = qobject_cast<QWidget*>(child)) w->setGeometry(container->rect());
            }
        }
        // The event is only observed; returning true would keep the container from handling its
        // own resize.
        return false;
    }
};
}  // namespace

// The command objects come first because buildLayout() connects buttons to them. The document is
// loaded last, so nothing in buildLayout() may read it.
MainView::MainView(ApplicationController* controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
    setObjectName(QStringLiteral("MainViewController"));
    pictures_ = new PictureCommands(this);
    bookmarks_ = new BookmarkCommands(this);
    buildLayout();
    prepareOnce();
}

// Members such as document_ are destroyed before QWidget's destructor deletes the child widgets.
// The pattern therefore has to be saved here, and the palette's signals cut, while this is still a
// complete MainView.
MainView::~MainView() {
    tearDown();
    // The popovers are our children; they go with us, but must not call back while we die.
    if (paletteWidget_) paletteWidget_->disconnect(this);
}

// ---- loading ---------------------------------------------------------------------------------

void MainView::prepareOnce() {
    // From here on the controller can hand this view to others, though its document appears only
    // with the next call. The queries further down therefore all cope with a null document_.
    if (controller_) controller_->setMainView(this);
    loadModels();
    connectObservers();
    magicallyOpenedDoc_ = false;
}

void MainView::loadModels() {
    document_ = std::make_unique<PatternDocument>();
    ImageThumbnailCodec::install();  // stored thumbnails decode only with it
    bookmarkList_ = std::make_unique<BookmarkList>(
        Preferences::bookmarkList(2, 100, 0, 1, 0));
    // Startup style 2 begins with a random pattern and never calls load(); any other value takes
    // the stored pattern.
    if (Preferences::startupTileStyle() == 2) {
        document_->settings().randomize();
    } else {
        document_->load();
    }
}

void MainView::connectObservers() {
    // Connected before the palette exists, so a change of appearance may arrive ahead of the first
    // show; reloadPalette() checks for that. tearDown() removes the connection.
    connect(AppearanceNotifier::instance(),
            &AppearanceNotifier::prefsAppearanceChanged, this,
            &MainView::windowAppearanceChanged);
}

// Creates and connects the fixed widgets only. Title, version and beta labels stay empty until
// prepBasicUI() fills them, and the settings panel stays empty until prepareSettingsUI() adds the
// palette.
void MainView::buildLayout() {
    // The preview has a fixed size, so a larger window keeps title, palette, preview and actions
    // together as one block in its middle rather than spreading them apart.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(20, 14, 20, 16);
    auto* centred = new QHBoxLayout();
    auto* root = new QVBoxLayout();
    root->setSpacing(12);
    centred->addStretch(1);
    centred->addLayout(root);
    centred->addStretch(1);
    outer->addStretch(1);
    outer->addLayout(centred);
    outer->addStretch(1);

    // Header: title on the left, the small status labels on the right.
    auto* header = new QHBoxLayout();
    windowTitleText_ = new QLabel(this);
    windowTitleText_->setObjectName(QStringLiteral("uiWindowTitleText"));
    QFont titleFont = windowTitleText_->font();
    // Scaled from the label's own font so that it follows the user's font size: 10 pt becomes 14.5
    // pt.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.45);
    titleFont.setWeight(QFont::DemiBold);
    windowTitleText_->setFont(titleFont);
    header->addWidget(windowTitleText_);
    header->addStretch(1);
    magicModeText_ = new QLabel(LocalizedStrings::text("kMainMagicModeText"), this);
    magicModeText_->setObjectName(QStringLiteral("magicModeText"));
    magicModeText_->setStyleSheet(QStringLiteral(
        "QLabel { color: white; background: #8a4fd8; border-radius: 8px; padding: 2px 8px; }"));
    header->addWidget(magicModeText_);
    betaText_ = new QLabel(this);
    betaText_->setObjectName(QStringLiteral("betaText"));
    header->addWidget(betaText_);
    versionText_ = new QLabel(this);
    versionText_->setObjectName(QStringLiteral("versionText"));
    versionText_->setEnabled(false);  // greyed: information, not a control
    header->addWidget(versionText_);
    root->addLayout(header);

    auto* body = new QHBoxLayout();
    body->setSpacing(18);
    settingsContainer_ = new QWidget(this);
    settingsContainer_->setObjectName(QStringLiteral("settingsContainer"));
    // The palette sits on a quiet panel as tall as the preview, centred on it.
    settingsContainer_->setAttribute(Qt::WA_StyledBackground);
    settingsContainer_->setStyleSheet(QStringLiteral(
        "#settingsContainer { background: palette(alternate-base); border: 1px solid palette(midlight);"
        " border-radius: 12px; }"));
    // The same height as the preview frame: the preview's side plus one pixel of border at top and
    // bottom.
    settingsContainer_->setFixedHeight(kPreviewSide + 2);
    // prepareSettingsUI() casts this panel's layout back to QVBoxLayout without a check, so the
    // type must stay the same in both places.
    auto* settingsLayout = new QVBoxLayout(settingsContainer_);
    settingsLayout->setContentsMargins(10, 10, 10, 10);
    body->addWidget(settingsContainer_, 0, Qt::AlignTop);

    auto* right = new QVBoxLayout();
    right->setSpacing(10);
    previewFrame_ = new QWidget(this);
    previewFrame_->setObjectName(QStringLiteral("previewFrame"));
    // The frame adds a one-pixel border on each side, and the layout margins of 1 keep the preview
    // off it. A side of 400 would give a frame of 402, with exactly 400 left inside.
    previewFrame_->setFixedSize(kPreviewSide + 2, kPreviewSide + 2);
    previewFrame_->setStyleSheet(QStringLiteral(
        "#previewFrame { background: palette(base); border: 1px solid palette(mid); }"));
    auto* frameLayout = new QGridLayout(previewFrame_);
    frameLayout->setContentsMargins(1, 1, 1, 1);
    previewContainer_ = new QWidget(previewFrame_);
    previewContainer_->setObjectName(QStringLiteral("previewContainer"));
    previewContainer_->setFixedSize(kPreviewSide, kPreviewSide);
    // The container is the filter's parent, so both go together and the filter needs no member of
    // its own.
    previewContainer_->installEventFilter(new StackedLayersFilter(previewContainer_));
    // Siblings are stacked in the order they are created: checkerboard at the bottom, pattern over
    // it, grid and crop marks on top. Reordering these lines would hide one layer behind another.
    graphPaperViewTransCheckers_ = new GraphPaperOverlay(previewContainer_);
    graphPaperViewTransCheckers_->setObjectName(QStringLiteral("graphPaperViewTransCheckers"));
    previewWidget_ = new PreviewWidget(previewContainer_);
    previewWidget_->setObjectName(QStringLiteral("bitmapView"));
    graphPaperViewCrosshair_ = new GraphPaperOverlay(previewContainer_);
    graphPaperViewCrosshair_->setObjectName(QStringLiteral("graphPaperViewCrosshair"));
    for (QWidget* layer : {static_cast<QWidget*>(graphPaperViewTransCheckers_),
                           static_cast<QWidget*>(previewWidget_),
                           static_cast<QWidget*>(graphPaperViewCrosshair_)}) {
        // The layers are in no layout, so they get their first geometry here; the filter looks
        // after later resizes.
        layer->setGeometry(0, 0, kPreviewSide, kPreviewSide);
    }
    frameLayout->addWidget(previewContainer_, 0, 0);
    previewBusyText_ = new QLabel(LocalizedStrings::text("kMainBusyText"), previewFrame_);
    previewBusyText_->setObjectName(QStringLiteral("previewBusyText"));
    previewBusyText_->setAlignment(Qt::AlignCenter);
    previewBusyText_->hide();
    // Shares the grid cell with the preview, so the text appears in its place when
    // setBusyWorking() swaps the two.
    frameLayout->addWidget(previewBusyText_, 0, 0);
    right->addWidget(previewFrame_);

    actionContainer_ = new QWidget(this);
    actionContainer_->setObjectName(QStringLiteral("actionContainer"));
    // The bar takes the preview's width; only its buttons' minimum (set as they are shown) can
    // make it, and the window, wider.
    actionContainer_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* actions = new QHBoxLayout(actionContainer_);
    actions->setContentsMargins(0, 0, 0, 0);
    actions->setSpacing(4);
    const QString icons = QStringLiteral(":/icons/app/");
    randomizeButton_ = makeActionButton(actionContainer_, "randomizeButton",
                                        icons + "randomize.svg", "kMainBtnRandomize",
                                        "kMainTipRandomize");
    resetButton_ = makeActionButton(actionContainer_, "resetButton", icons + "reset.svg",
                                    "kMainBtnReset", "kMainTipReset");
    bookmarksButton_ = makeActionButton(actionContainer_, "bookmarksButton",
                                        icons + "bookmarks.svg", "kMainBtnBookmarks",
                                        "kMainTipBookmarks");
    shareButton_ = makeActionButton(actionContainer_, "shareButton", icons + "share.svg",
                                    "kMainBtnShare", "kMainTipShare");
    patternInfoButton_ = makeActionButton(actionContainer_, "patternInfoButton",
                                          icons + "patterninfo.svg", "kMainBtnPatternInfo",
                                          "kMainTipPatternInfo");
    infoButton_ = makeActionButton(actionContainer_, "infoButton", icons + "info.svg",
                                   "kMainBtnInfo", "kMainTipInfo");
    animationSwitch_ = new QCheckBox(LocalizedStrings::text("kMainSwitchAnimate"),
                                     actionContainer_);
    animationSwitch_->setObjectName(QStringLiteral("animationSwitch"));
    animationSwitch_->setToolTip(LocalizedStrings::text("kMainTipAnimate"));
    actions->addWidget(randomizeButton_);
    actions->addWidget(resetButton_);
    actions->addSpacing(12);
    actions->addWidget(bookmarksButton_);
    actions->addWidget(shareButton_);
    actions->addSpacing(12);
    actions->addWidget(patternInfoButton_);
    actions->addWidget(infoButton_);
    // The stretch takes up the spare width and so pushes the animation switch to the right end of
    // the bar.
    actions->addStretch(1);
    actions->addWidget(animationSwitch_);
    right->addWidget(actionContainer_);
    body->addLayout(right);
    root->addLayout(body);

    connect(randomizeButton_, &QToolButton::clicked, this,
            &MainView::randomizeButtonPressed);
    connect(resetButton_, &QToolButton::clicked, this, [this] { resetButtonPressed(); });
    connect(patternInfoButton_, &QToolButton::clicked, this,
            &MainView::patternInfoButtonPressed);
    connect(infoButton_, &QToolButton::clicked, this, &MainView::showUserGuide);
    connect(bookmarksButton_, &QToolButton::clicked, bookmarks_, &BookmarkCommands::showBookmarks);
    // Sharing opens its menu on mouse-down, not on release.
    connect(shareButton_, &QToolButton::pressed, pictures_, &PictureCommands::shareButtonPressed);
    // toggled also fires when code changes the box, unlike clicked, so a setChecked() call starts
    // or stops the animation as a click would.
    connect(animationSwitch_, &QCheckBox::toggled, this,
            [this] { handleAnimationChanged(animationSwitch_); });
}

// ---- appearing -------------------------------------------------------------------------------

void MainView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (event->spontaneous()) return;  // a window system re-show, not an appearance
    // Runs at every real appearance, not just the first, so whatever it calls must bear repeating:
    // the palette is built once, and startUserActivity() keeps an activity that already exists.
    prepareUI();
    startUserActivity();
}

void MainView::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Hiding by the window system, as when the window is minimised, does not count as leaving, so
    // nothing is saved for it.
    if (event->spontaneous()) return;
    saveCurrentPattern();
}

void MainView::prepareUI() { prepBasicUI(); }

// Brings everything that can differ between two appearances up to date. The order matters in two
// places: prepMagicUI() sets the flag that updateBetaTextUI() reads, and the palette must exist
// before rerender() reloads it.
void MainView::prepBasicUI() {
    const QString name = controller_ ? controller_->appNameString()
                                      : LocalizedStrings::text("kAppName");
    const QString subtitle = controller_ ? controller_->appSubtitleString() : QString();
    const QString title = LocalizedStrings::format("kMainWindowTitle_FMT", {name, subtitle});
    windowTitleText_->setText(title);
    if (window() != nullptr) window()->setWindowTitle(title);
    closePatternInfoPopover();
    patternInfoPopoverRef_ = nullptr;
    currentSettingPopover_ = nullptr;
    prepareActionsUI();
    prepareSettingsUI();
    preparePreviewUI();
    prepMagicUI();
    updateAppVersionUI();
    updateBetaTextUI();
    // The fade-in waits for the render to finish, so the preview comes up with the current
    // pattern.
    rerender([this] { fadePreviewIn(); });
}

void MainView::prepareActionsUI() {
    shareButton_->show();
    bookmarksButton_->show();
    // The bar ignores its width hint, so its minimum has to be set by hand. A layout leaves hidden
    // widgets out of its minimum size, which is why both buttons are shown before it is measured.
    actionContainer_->setMinimumWidth(actionContainer_->layout()->minimumSize().width());
}

void MainView::prepareSettingsUI() {
    // Built at the first show and kept from then on. The palette is given the address of the
    // document's settings and no later call passes a new one, so code that changes the pattern
    // must write into that same object and must not replace document_.
    if (paletteWidget_ != nullptr) return;
    paletteWidget_ = new PaletteWidget(&document_->settings(), settingsContainer_);
    connect(paletteWidget_, &PaletteWidget::popoverOpening, this, &MainView::settingPopoverOpening);
    connect(paletteWidget_, &PaletteWidget::popoverValueChanged, this,
            &MainView::settingPopoverValueChanged);
    paletteWidget_->setObjectName(QStringLiteral("settingsCollectionView"));
    // The palette fills its panel; its rows spread over the panel's height.
    auto* layout = static_cast<QVBoxLayout*>(settingsContainer_->layout());
    layout->addWidget(paletteWidget_, 1);
}

void MainView::preparePreviewUI() {
    previewWidget_->setAllowScreenScaling(true);
    previewWidget_->startRendering();
    prepareGraphPaperViews();
    // The fade-in is started from the completion, as both fades act on the same container and must
    // follow one another. The render that prepBasicUI() requests next ends in a fade-in of its
    // own.
    fadePreviewOut([this] { fadePreviewIn(); });
}

// Two overlays of one class share the work: the lower one paints only the checkerboard, the upper
// one only grid lines and crop marks. Colours and line widths are set here once per appearance,
// while showGraphPaperCropView() later changes just visibility, counts and insets.
void MainView::prepareGraphPaperViews() {
    GraphPaperPainter& checkers = graphPaperViewTransCheckers_->paper();
    checkers.setShowCheckerboard(true);
    checkers.setCheckerSize(8.0);
    checkers.setShowGridLines(false);
    checkers.setShowCornerCropMarks(false);
    graphPaperViewTransCheckers_->update();

    GraphPaperPainter& crop = graphPaperViewCrosshair_->paper();
    crop.setShowCheckerboard(false);
    crop.setShowGridLines(false);
    crop.setShowCornerCropMarks(false);
    crop.setViewTintColor(Qt::transparent);
    crop.setCornerCropMarkLineWidth(2.0);
    crop.setCornerCropMarkColor(QColor::fromRgbF(0.4f, 0.4f, 0.2f, 0.8f));
    crop.setViewGridLineWidth(1.0);
    crop.setViewGridColor(QColor::fromRgbF(0.5f, 0.6f, 1.0f, 0.8f));
    graphPaperViewCrosshair_->update();
}

void MainView::prepMagicUI() {
    magicallyOpenedDoc_ = ApplicationController::magicallyOpened();
    magicModeText_->setVisible(magicallyOpenedDoc_);
}

void MainView::updateAppVersionUI() {
    versionText_->setText(controller_ ? controller_->appFullVersionString() : QString());
}

void MainView::updateBetaTextUI() {
    // A magically opened document shows the magic label instead of the watermark text. With an
    // empty text the label is hidden, so it takes no room in the header.
    betaText_->setText(magicallyOpenedDoc_ ? QString() : ApplicationController::watermarkStringValue());
    betaText_->setVisible(!betaText_->text().isEmpty());
}

// ---- the re-render chain ---------------------------------------------------------------------

void MainView::rerender(std::function<void()> completion) {
    // Without a document the completion is dropped, not called, so callers must not count on it to
    // undo a state they have set.
    if (!document_) return;
    // This only starts the render. The two calls below run at once, while the completion comes
    // later, when the new picture is ready.
    valueChanged(document_->settings(), std::move(completion));
    // Every full rerender closes the info popover. Animation steps take this path too, so the
    // popover does not stay open while the pattern is moving.
    closePatternInfoPopover();
    reloadPalette();
}

// The lighter path, without closing the popover or reloading the palette. The overlays are updated
// in the callback so that they change together with the picture and not ahead of it; they read the
// document as it is at that moment, not the settings passed in. The caller's completion runs last.
void MainView::valueChanged(PatternSettings& settings, std::function<void()> completion) {
    previewWidget_->loadSettings(settings);
    QPointer<MainView> self(this);
    renderPreview([self, completion = std::move(completion)] {
        if (!self) return;
        self->updateGraphPaperCropView();
        self->updateTransparencyCheckersView();
        if (completion) completion();
    });
}

void MainView::renderPreview(std::function<void()> completion) {
    // The view renders on its worker and runs the completion on the main thread after its
    // redraw request; it dies with us, and so do the completions it still holds.
    previewWidget_->requestRender(std::move(completion));
}

// A fade that replaces a running one runs the old one's completion from inside the new fade's
// set-up; queued, that completion may start yet another fade without two of them running.
std::function<void()> MainView::queuedCompletion(std::function<void()> completion) {
    // An empty completion stays empty instead of becoming a wrapper that would queue a call to
    // nothing.
    if (!completion) return {};
    QPointer<MainView> self(this);
    // The lambda is mutable because it moves the completion into the queued call, so the wrapper
    // is good for one call only. If the view has gone by then, nothing is queued.
    return [self, completion = std::move(completion)]() mutable {
        if (self) QMetaObject::invokeMethod(self, std::move(completion), Qt::QueuedConnection);
    };
}

// Fades the container rather than the pattern widget, so checkerboard, pattern and grid go as one.
void MainView::fadePreviewOut(std::function<void()> completion) {
    Fader::fadeOutWithDuration(previewContainer_, kFadeOutSeconds,
                               queuedCompletion(std::move(completion)));
}

// Wraps the caller's completion in one that is never empty, so the bookkeeping after a fade-in
// takes place even when the caller passed nothing.
void MainView::fadePreviewIn(std::function<void()> completion) {
    QPointer<MainView> self(this);
    Fader::fadeInWithDuration(previewContainer_, kFadeInSeconds,
                              queuedCompletion([self, completion = std::move(completion)] {
                                  if (completion) completion();
                                  // Checked after the completion because that call may itself have
                                  // destroyed the view.
                                  if (!self) return;
                                  ++self->completedFadeIns_;
                                  // The hand-off activity is marked once the new pattern is in
                                  // view, not at each change of a setting. The pointer is null
                                  // until startUserActivity() has run.
                                  if (self->userActivity_) self->userActivity_->setNeedsSave(true);
                              }));
}

void MainView::setBusyWorking(bool busy) {
    // Exactly one of the two is hidden, since they share a cell. The frame has a fixed size, so
    // the window does not jump when they swap.
    previewContainer_->setVisible(!busy);
    previewBusyText_->setVisible(busy);
}

// ---- popovers --------------------------------------------------------------------------------

Popover* MainView::patternInfoPopover() const { return patternInfoPopoverRef_; }

void MainView::closeAnyPopovers() {
    closePatternInfoPopover();
    closeCurrentSettingsPopover();
}

// Can be called with no popover open. The reference is cleared as well, so a second call does not
// reach a popover that was already closed.
void MainView::closePatternInfoPopover() {
    if (patternInfoPopoverRef_) patternInfoPopoverRef_->closePopover();
    patternInfoPopoverRef_ = nullptr;
}

void MainView::closeCurrentSettingsPopover() {
    if (currentSettingPopover_) currentSettingPopover_->closePopover();
    currentSettingPopover_ = nullptr;
}

void MainView::settingPopoverOpening(Popover* popover) {
    // Remembers only the popover opened last. A negative ID marks one that is not tracked here,
    // and settingPopoverValueChanged() ignores it by the same test.
    if (popover != nullptr && popover->popoverID() >= 0) currentSettingPopover_ = popover;
}

void MainView::settingPopoverValueChanged(Popover* popover) {
    if (popover == nullptr || popover->popoverID() < 0 || !document_) return;
    // Uses valueChanged() and not rerender(), so the preview follows a control as it moves without
    // a palette reload at each step.
    valueChanged(document_->settings(), {});
}

void MainView::reloadPalette() {
    if (paletteWidget_ != nullptr) paletteWidget_->reloadData();
}

// ---- overlays --------------------------------------------------------------------------------

void MainView::updateTransparencyCheckersView() {
    // The checkerboard shows only where the pattern lets it through, so a transparency of 0 hides
    // the layer.
    graphPaperViewTransCheckers_->setVisible(intValueForMSettingItemAtIndex(PatternSettings::kTransparency) != 0);
}

void MainView::updateGraphPaperCropView() {
    // Either setting is enough to need the upper overlay: tiling for the grid lines, a crop inset
    // for the corner marks. With both at 0 it is hidden.
    showGraphPaperCropView(intValueForMSettingItemAtIndex(PatternSettings::kTileUp) != 0 ||
                           normedValueForMSettingItemAtIndex(PatternSettings::kCropInset) > 0.0);
}

QSizeF MainView::numGridsBasedOnTileFactor() const {
    // One setting serves both directions, so a value of 3 gives 3 across and 3 down.
    const double n = intValueForMSettingItemAtIndex(PatternSettings::kTileUp);
    return {n, n};
}

// When show is false the old counts and insets are left as they are, since the layer is hidden;
// the next call with true sets them afresh.
void MainView::showGraphPaperCropView(bool show) {
    graphPaperViewCrosshair_->setVisible(show);
    GraphPaperPainter& crop = graphPaperViewCrosshair_->paper();
    crop.setShowGridLines(show);
    if (show) {
        crop.setNumGridLines(numGridsBasedOnTileFactor());
        // Turns the normed value into a percentage: 0.5 gives an inset of 10 percent. Marks and
        // grid get the same inset, so the lines keep to the cropped area.
        const double p = normedValueForMSettingItemAtIndex(PatternSettings::kCropInset) * 20.0;
        if (p > 0.0) {
            crop.setShowCornerCropMarks(true);
            graphPaperViewCrosshair_->setCornerCropMarkInsetPercentage(p);
            graphPaperViewCrosshair_->setViewGridInsetPercentage(p);
        } else {
            // Reached when only tiling is on. The inset must go back to 0, or the grid would keep
            // the one from an earlier crop.
            crop.setShowCornerCropMarks(false);
            graphPaperViewCrosshair_->setViewGridInsetPercentage(0.0);
        }
    }
    graphPaperViewCrosshair_->update();
}

// ---- actions ---------------------------------------------------------------------------------

void MainView::changeSettingsWithFade(std::function<void(PatternSettings&)> change) {
    // Closes popovers, fades out, applies the change while the preview is hidden, renders, then
    // fades in. The change is made in the fade's completion, so the settings are still the old
    // ones when this method returns.
    closeAnyPopovers();
    QPointer<MainView> self(this);
    fadePreviewOut([self, change = std::move(change)] {
        // The fade takes time, and the view may be gone when it ends.
        if (!self || !self->document_) return;
        change(self->document_->settings());
        self->rerender([self] {
            if (self) self->fadePreviewIn();
        });
    });
}

void MainView::randomizeButtonPressed() {
    changeSettingsWithFade([](PatternSettings& settings) { settings.randomize(); });
}

// Only asks; nothing is reset until the OK handler runs, and cancelling has no handler. The alert
// can be answered later, so the handler checks that the view still exists. The box is returned for
// callers that want to reach it; the button's connection ignores it.
QMessageBox* MainView::resetButtonPressed() {
    QPointer<MainView> self(this);
    return AlertPrompt::postWarningAlert(
        this, false, LocalizedStrings::text("kAlertReset_Title"),
        LocalizedStrings::text("kAlertReset_Text"), LocalizedStrings::text("kAlertReset_Btn_OK"),
        LocalizedStrings::text("kAlertReset_Btn_Cancel"),
        [self] {
            if (self) self->doResetAction();
        },
        {});
}

void MainView::doResetAction() {
    changeSettingsWithFade([](PatternSettings& settings) { settings.resetAll(); });
}

void MainView::patternInfoButtonPressed() {
    // Pressing the button again replaces the open popover with a new one, so there is never more
    // than one that the view refers to.
    closePatternInfoPopover();
    auto* popover =
        PatternInfoPopover::makePopover(this, document_.get());
    popover->setPopoverID(Popover::kPatternInfoId);
    patternInfoPopoverRef_ = popover;
    Popover::showPopover(popover, settingsContainer_->rect(), settingsContainer_,
                                        Qt::RightEdge);
}

// With a sender the switch decides; with null the call toggles, taking a missing timer to mean
// that the animation is stopped.
void MainView::handleAnimationChanged(QAbstractButton* sender) {
    if (!document_) return;
    const bool on = sender != nullptr ? ButtonState::stateOfSwitch(sender)
                                      : animationTimer_ == nullptr;
    if (on) {
        // A repeated start must not create a second timer or call startAnimation() again in
        // mid-run.
        if (animationTimer_ != nullptr) return;
        document_->settings().startAnimation();
        // A step from an earlier run may have been left unanswered when the animation was stopped;
        // clearing the flag keeps it from holding back the first tick.
        animationStepInFlight_ = false;
        animationTimer_ = new QTimer(this);
        animationTimer_->setTimerType(Qt::PreciseTimer);
        animationTimer_->setInterval(kAnimationTick);
        connect(animationTimer_, &QTimer::timeout, this, &MainView::animationTick);
        animationTimer_->start();
    } else {
        // A null pointer is what marks the animation as stopped, so it has to be reset with the
        // delete. Stopping without a timer does nothing, and the pattern stays at the step it had
        // reached.
        delete animationTimer_;
        animationTimer_ = nullptr;
    }
}

void MainView::animationTick() {
    // One step at a time: the next waits until the preview shows the last.
    if (animationStepInFlight_ || !document_) return;
    // Ticks that come during a render are skipped, not saved up. If a render takes 100 ms, the
    // ticks after 34 and 68 ms do nothing and the one after 102 ms makes the next step, so a slow
    // pattern animates more slowly instead of piling up work.
    animationStepInFlight_ = true;
    document_->settings().advanceAnimation();
    QPointer<MainView> self(this);
    rerender([self] {
        // Only this completion lets the next step through. rerender() drops completions when there
        // is no document, which is why the document is checked before the flag is set.
        if (self) self->animationStepInFlight_ = false;
    });
}

void MainView::showUserGuide() { CompanionCommands::showUserGuideWindow(this); }


// Redraws in place, without a fade, since the pattern itself has not changed.
void MainView::windowAppearanceChanged() {
    reloadPalette();
    rerender();
}

// ---- queries ---------------------------------------------------------------------------------

int MainView::currentEquationIndex() const {
    return intValueForMSettingItemAtIndex(PatternSettings::kFunction);
}

QString MainView::currentFunctionKeyName() const {
    if (!document_ || !document_->catalogue()) return {};
    const auto& eqs = document_->catalogue()->entries();
    const auto i = static_cast<size_t>(currentEquationIndex());
    // A negative index turns into a huge size_t, so this one comparison catches values below as
    // well as above the range and gives an empty name.
    return i < eqs.size() ? QString::fromStdString(eqs[i].name()) : QString();
}

QString MainView::currentFileNameDescription() const {
    if (!document_) return {};
    return QString::fromStdString(
        PatternCodes::fileNameStem(document_->settings()));
}

QString MainView::currentShortDescription() const {
    if (!document_) return {};
    return QString::fromStdString(
        PatternCodes::summary(document_->settings()));
}

QString MainView::currentFullDescription(
    const QString& separator) const {
    if (!document_) return {};
    // Grayscale is read from the preferences at the time of the call, so the same pattern can be
    // described differently after that preference changes.
    return QString::fromStdString(PatternCodes::fullDescription(
        document_->settings(), separator.toStdString(), Preferences::useGrayScale()));
}

double MainView::normedValueForMSettingItemAtIndex(int index) const {
    // Without a document both value readers return 0, which the overlay code takes as "switched
    // off".
    return document_ ? document_->settings().normedValue(index)
                            : 0.0;
}

int MainView::intValueForMSettingItemAtIndex(int index) const {
    return document_ ? document_->settings().byteValue(index) : 0;
}

// The text form of the whole pattern; restoreUserActivityState() reads it back with applyCode().
QString MainView::currentMagicCode() const {
    if (!document_) return {};
    return QString::fromStdString(
        PatternCodes::encode(document_->settings()));
}

// ---- hand-off --------------------------------------------------------------------------------

QVariantMap MainView::currentPatternSettingsAsDict() const {
    return {{QString::fromLatin1(kActivityUserInfoKey), currentMagicCode()}};
}

void MainView::startUserActivity() {
    // One activity serves the view for its whole life, however often it is shown again.
    if (userActivity_) return;
    const QString type = HandoffActivities::activityTypeFromAppBundleID(
        QString::fromLatin1(ApplicationController::kAppBundleID), QString::fromLatin1(kActivityID));
    userActivity_ = HandoffActivities::makeUserActivityWithActivityType(
        type, QString::fromLatin1(kActivityTitle), currentPatternSettingsAsDict());
    QPointer<MainView> self(this);
    // Set before the activity becomes current, so it can answer from the start. The activity is
    // shared and may outlive the view, hence the guarded pointer.
    userActivity_->setUpdateHandler([self](HandoffActivity& activity) {
        if (self) self->updateUserActivityState(activity);
    });
    HandoffActivities::startCurrentActivity(userActivity_);
}

void MainView::updateUserActivityState(HandoffActivity& activity) {
    // Activities of another type are left untouched, so the pattern code is never added to one
    // that does not expect it.
    if (HandoffActivities::ActivityIDFromActivityType(activity.activityType()) !=
        QString::fromLatin1(kActivityID)) {
        return;
    }
    activity.addUserInfoEntriesFromDictionary(currentPatternSettingsAsDict());
}

// Returns false, with the pattern unchanged, for a null activity, one of another type, a missing
// code or a code that cannot be applied. True means the pattern was taken over; its render is
// still on the way.
bool MainView::restoreUserActivityState(const std::shared_ptr<HandoffActivity>& activity) {
    if (!activity || !document_) return false;
    if (HandoffActivities::ActivityIDFromActivityType(activity->activityType()) !=
        QString::fromLatin1(kActivityID)) {
        return false;
    }
    const QVariant code = activity->userInfo().value(QString::fromLatin1(kActivityUserInfoKey));
    if (!code.isValid()) return false;
    // Applied to a copy first, so a code that does not read leaves the pattern as it was.
    PatternSettings trial = document_->settings();
    if (!PatternCodes::applyCode(trial, code.toString().toStdString())) return false;
    // Assigned into the existing object, so the address the palette was given stays valid.
    document_->settings() = trial;
    QPointer<MainView> self(this);
    rerender([self] {
        if (self) self->fadePreviewIn();
    });
    return true;
}

// ---- shutdown --------------------------------------------------------------------------------

void MainView::saveCurrentPattern() {
    if (document_) document_->save();
}

// Shares tearDown() with the destructor, which then finds the work done. Changes made after this
// call are saved only if the view is hidden afterwards.
void MainView::saveBeforeQuitting() { tearDown(); }

// Stops the timer before saving, so no further step changes the pattern afterwards. Runs once,
// whether quitting or destruction comes first.
void MainView::tearDown() {
    if (tornDown_) return;
    tornDown_ = true;
    if (animationTimer_ != nullptr) {
        delete animationTimer_;
        animationTimer_ = nullptr;
    }
    saveCurrentPattern();
    // Needed because the view can live on after saveBeforeQuitting(); a late change of appearance
    // would otherwise start another render.
    disconnect(AppearanceNotifier::instance(), nullptr, this, nullptr);
}

}  // namespace mirevo
