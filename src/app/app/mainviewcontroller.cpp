/*
 * Builds the main window's contents and keeps preview, palette, overlays and hand-off activity in
 * step with one settings object held by the model controller. The constructor lays out the widgets
 * and loads the models; texts, palette and the first render wait for a show event. Actions change
 * the settings and then go through recalcRedrawWithCompletionBlock, whose render completion
 * updates the overlays before it runs the caller's step, often a fade-in. Completions hold a
 * QPointer to the view, since renders and fades finish later. Hiding, termination and destruction
 * save the pattern.
 */
#include "app/mainviewcontroller.h"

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

#include "app/appdelegate.h"
#include "app/omalertprompt.h"
#include "app/omlocalizedstrings.h"
#include "app/patterninfopopover.h"
#include "app/settingscollectionviewcontroller.h"
#include "codes/bookmarklist.h"
#include "codes/msettingsstringrep.h"
#include "companions/companioncommands.h"
#include "model/mvmodelcontroller.h"
#include "output/omqimagethumbnailcodec.h"
#include "prefs/appuserdefaults.h"
#include "prefs/omprefsappearancechangednotice.h"
#include "services/omdispatchblock.h"
#include "services/omxuseractivities.h"
#include "views/fader.h"
#include "views/ombitmapview.h"
#include "views/omgraphpaperview.h"
#include "views/omxcontrol_extras.h"

namespace {
// The animation asks for a step this often; a step waits while the last one still renders.
constexpr double kAnimationTickSeconds = 1.0 / 30.0;

// Text and tooltip are passed as keys and looked up here, once, when the button is made. The
// object name is set apart from the visible text, so it stays the same whatever text the lookup
// gives. The parent owns the button.
QToolButton* makeActionButton(QWidget* parent, const char* objectName, const QString& iconPath,
                              const char* textKey, const char* tipKey) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(objectName));
    button->setIcon(QIcon(iconPath));
    button->setIconSize(QSize(22, 22));
    button->setText(OmLocalizedStrings::text(textKey));
    button->setToolTip(OmLocalizedStrings::text(tipKey));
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
    // Each resize of the container is passed on to its direct child widgets. The filter is itself
    // a child of the container, so the cast to QWidget is needed to skip it. The static cast holds
    // because the filter is installed on a widget only.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize) {
            auto* container = static_cast<QWidget*>(watched);
            for (QObject* child : container->children()) {
                if (auto* w = qobject_cast<QWidget*>(child)) w->setGeometry(container->rect());
            }
        }
        // False lets the event go on to the container, which still has to handle its own resize.
        return false;
    }
};
}  // namespace

// The widgets come first and the models second; neither step needs the other. What joins them,
// such as the palette that edits the settings, is made in prepareUI when the view is shown.
MainViewController::MainViewController(AppDelegate* appDelegate, QWidget* parent)
    : QWidget(parent), appDelegate_(appDelegate) {
    setObjectName(QStringLiteral("MainViewController"));
    buildLayout();
    prepareOnce();
}

// The body runs while the models still exist, so teardownWindow can save from them. Afterwards the
// members are destroyed, and only then does the QWidget base delete the child widgets. A child
// calling back at that point would reach an object that is no longer a MainViewController, so the
// delegates are cleared here.
MainViewController::~MainViewController() {
    teardownWindow();
    // The popovers are our children; they go with us, but must not call back while we die.
    if (patternInfoPopoverRef_) patternInfoPopoverRef_->setPopoverCallbackDelegate(nullptr);
    if (settingsCollectionViewController_)
        settingsCollectionViewController_->setPopoverCallbackDelegate(nullptr);
}

// ---- loading ---------------------------------------------------------------------------------

void MainViewController::prepareOnce() {
    if (appDelegate_) appDelegate_->setMainViewController(this);
    loadModels();
    connectObservers();
    magicallyOpenedDoc_ = false;
}

// Start-up style 2 begins with a random pattern and does not read the stored one; other values
// load the stored pattern. In both cases the next save replaces what is stored with the current
// pattern, so a random start also overwrites the previous session's pattern once the view hides.
void MainViewController::loadModels() {
    modelController_ = std::make_unique<MvModelController>();
    OmQImageThumbnailCodec::install();  // stored thumbnails decode only with it
    bookmarkList_ = std::make_unique<BookmarkList>(
        AppUserDefaults::bookmarkListViaUserDefaults(2, 100, 0, 1, 0));
    if (AppUserDefaults::startupTileStyleViaUserDefaults() == 2) {
        modelController_->settings().randomizeSettings();
    } else {
        modelController_->fillFromPersistentStore();
    }
}

// This connection is undone in teardownWindow, so that a late preference change does not start a
// render during shutdown.
void MainViewController::connectObservers() {
    connect(OmPrefsAppearanceChangedNotice::instance(),
            &OmPrefsAppearanceChangedNotice::prefsAppearanceChanged, this,
            &MainViewController::windowAppearanceChanged);
}

void MainViewController::buildLayout() {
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
    uiWindowTitleText_ = new QLabel(this);
    uiWindowTitleText_->setObjectName(QStringLiteral("uiWindowTitleText"));
    QFont titleFont = uiWindowTitleText_->font();
    // The title is sized relative to the label's default font, so a 10 point default gives 14.5
    // points.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.45);
    titleFont.setWeight(QFont::DemiBold);
    uiWindowTitleText_->setFont(titleFont);
    header->addWidget(uiWindowTitleText_);
    header->addStretch(1);
    magicModeText_ = new QLabel(OmLocalizedStrings::text("kMainMagicModeText"), this);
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
    // This matches the outer height of previewFrame_, 600 + 2 = 602, so panel and preview line up
    // at top and bottom. Change both together.
    settingsContainer_->setFixedHeight(kPreviewSide + 2);
    auto* settingsLayout = new QVBoxLayout(settingsContainer_);
    settingsLayout->setContentsMargins(10, 10, 10, 10);
    body->addWidget(settingsContainer_, 0, Qt::AlignTop);

    auto* right = new QVBoxLayout();
    right->setSpacing(10);
    previewFrame_ = new QWidget(this);
    previewFrame_->setObjectName(QStringLiteral("previewFrame"));
    // The extra 2 pixels are the 1-pixel border on each side. With the layout margins of 1 below,
    // 602 - 2 leaves exactly the 600 by 600 that previewContainer_ is fixed to.
    previewFrame_->setFixedSize(kPreviewSide + 2, kPreviewSide + 2);
    previewFrame_->setStyleSheet(QStringLiteral(
        "#previewFrame { background: palette(base); border: 1px solid palette(mid); }"));
    auto* frameLayout = new QGridLayout(previewFrame_);
    frameLayout->setContentsMargins(1, 1, 1, 1);
    previewContainer_ = new QWidget(previewFrame_);
    previewContainer_->setObjectName(QStringLiteral("previewContainer"));
    previewContainer_->setFixedSize(kPreviewSide, kPreviewSide);
    // The filter is a child of the container it watches, so the two are deleted together and no
    // member needs to keep it.
    previewContainer_->installEventFilter(new StackedLayersFilter(previewContainer_));
    // Creation order is stacking order here: sibling widgets made later are painted over earlier
    // ones. The checkerboard must come first, the pattern second and the grid last, or the grid
    // and crop marks would disappear behind the picture.
    graphPaperViewTransCheckers_ = new OmGraphPaperView(previewContainer_);
    graphPaperViewTransCheckers_->setObjectName(QStringLiteral("graphPaperViewTransCheckers"));
    bitmapView_ = new OmBitmapView(previewContainer_);
    bitmapView_->setObjectName(QStringLiteral("bitmapView"));
    graphPaperViewCrosshair_ = new OmGraphPaperView(previewContainer_);
    graphPaperViewCrosshair_->setObjectName(QStringLiteral("graphPaperViewCrosshair"));
    // The layers are in no layout, so they get their first geometry here; later sizes come from
    // the event filter.
    for (QWidget* layer : {static_cast<QWidget*>(graphPaperViewTransCheckers_),
                           static_cast<QWidget*>(bitmapView_),
                           static_cast<QWidget*>(graphPaperViewCrosshair_)}) {
        layer->setGeometry(0, 0, kPreviewSide, kPreviewSide);
    }
    frameLayout->addWidget(previewContainer_, 0, 0);
    previewBusyText_ = new QLabel(OmLocalizedStrings::text("kMainBusyText"), previewFrame_);
    previewBusyText_->setObjectName(QStringLiteral("previewBusyText"));
    previewBusyText_->setAlignment(Qt::AlignCenter);
    previewBusyText_->hide();
    // The label shares grid cell 0, 0 with the preview container, so it appears in the same place.
    // It starts hidden, and setBusyWorking shows one of the two at a time.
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
    // This button gets neither icon nor text here, and prepareActionsUI hides it before the bar's
    // minimum width is taken, so it adds nothing to that width.
    addBGUserImageButton_ = new QToolButton(actionContainer_);
    addBGUserImageButton_->setObjectName(QStringLiteral("addBGUserImageButton"));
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
    animationSwitch_ = new QCheckBox(OmLocalizedStrings::text("kMainSwitchAnimate"),
                                     actionContainer_);
    animationSwitch_->setObjectName(QStringLiteral("animationSwitch"));
    animationSwitch_->setToolTip(OmLocalizedStrings::text("kMainTipAnimate"));
    actions->addWidget(randomizeButton_);
    actions->addWidget(resetButton_);
    actions->addSpacing(12);
    actions->addWidget(bookmarksButton_);
    actions->addWidget(shareButton_);
    actions->addWidget(addBGUserImageButton_);
    actions->addSpacing(12);
    actions->addWidget(patternInfoButton_);
    actions->addWidget(infoButton_);
    actions->addStretch(1);
    actions->addWidget(animationSwitch_);
    right->addWidget(actionContainer_);
    body->addLayout(right);
    root->addLayout(body);

    connect(randomizeButton_, &QToolButton::clicked, this,
            &MainViewController::randomizeButtonPressed);
    connect(resetButton_, &QToolButton::clicked, this, [this] { resetButtonPressed(); });
    connect(patternInfoButton_, &QToolButton::clicked, this,
            &MainViewController::patternInfoButtonPressed);
    connect(infoButton_, &QToolButton::clicked, this, &MainViewController::InfoButtonPressed);
    connect(bookmarksButton_, &QToolButton::clicked, this,
            &MainViewController::bookmarksActionButtonPressed);
    // Sharing opens its menu on mouse-down, not on release.
    connect(shareButton_, &QToolButton::pressed, this, &MainViewController::shareButtonPressed);
    // The toggled signal also fires when code changes the check state, not just on a click, so
    // setting the box from code starts or stops the animation as well.
    connect(animationSwitch_, &QCheckBox::toggled, this,
            [this] { handleAnimationChanged(animationSwitch_); });
}

// ---- appearing -------------------------------------------------------------------------------

void MainViewController::showEvent(QShowEvent* event) {
    // Each real show runs prepareUI again, which refreshes the texts and renders anew. The parts
    // that must exist once, the palette and the hand-off activity, guard themselves against a
    // second creation.
    QWidget::showEvent(event);
    if (event->spontaneous()) return;  // a window system re-show, not an appearance
    prepareUI();
    startUserActivity();
}

// Spontaneous hides come from the window system, for instance on minimizing, and do not save. A
// hide made by the application does.
void MainViewController::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (event->spontaneous()) return;
    saveCurrentPattern();
}

void MainViewController::prepareUI() { prepBasicUI(); }

// The order matters in places: prepMagicUI sets the flag that updateBetaTextUI reads, and
// prepareSettingsUI makes the palette before the closing render call reloads it. That call comes
// last so that the layers are configured by the time its completion updates them.
void MainViewController::prepBasicUI() {
    const QString name = appDelegate_ ? appDelegate_->appNameString()
                                      : OmLocalizedStrings::text("kAppName");
    const QString subtitle = appDelegate_ ? appDelegate_->appSubtitleString() : QString();
    const QString title = OmLocalizedStrings::format("kMainWindowTitle_FMT", {name, subtitle});
    uiWindowTitleText_->setText(title);
    if (window() != nullptr) window()->setWindowTitle(title);
    updateDarkMode();
    closePatternInfoPopover();
    patternInfoPopoverRef_ = nullptr;
    currentSettingsPopOverVCRef_ = nullptr;
    prepareActionsUI();
    prepareSettingsUI();
    preparePreviewUI();
    prepMagicUI();
    updateAppVersionUI();
    updateBetaTextUI();
    recalcRedrawWithCompletionBlock([this] { doPreviewFadeInWithCompletionBlock(); });
}

void MainViewController::prepareActionsUI() {
    shareButton_->show();
    addBGUserImageButton_->hide();
    bookmarksButton_->show();
    // The bar's horizontal size policy is Ignored, so its own size hint does not widen the window.
    // The minimum is therefore set by hand, and only after the show and hide calls above, because
    // hidden widgets do not count in a layout's minimum size.
    actionContainer_->setMinimumWidth(actionContainer_->layout()->minimumSize().width());
}

// Runs once; later shows keep the same palette. It receives the address of the model's settings
// object, so that object must stay in place while the palette lives. Code that loads another
// pattern has to assign into it, as restoreUserActivityState does.
void MainViewController::prepareSettingsUI() {
    if (settingsCollectionViewController_ != nullptr) return;
    settingsCollectionViewController_ = new SettingsCollectionViewController(
        &modelController_->settings(), this, settingsContainer_);
    settingsCollectionViewController_->setObjectName(QStringLiteral("settingsCollectionView"));
    // The palette fills its panel; its rows spread over the panel's height.
    auto* layout = static_cast<QVBoxLayout*>(settingsContainer_->layout());
    layout->addWidget(settingsCollectionViewController_, 1);
}

void MainViewController::preparePreviewUI() {
    bitmapView_->setAllowScreenScaling(true);
    bitmapView_->prepareOmBitmapView();
    prepareGraphPaperViews();
    // The preview fades out first and the fade-in starts from that fade's completion, so the two
    // follow each other.
    doPreviewFadeOutWithCompletionBlock([this] { doPreviewFadeInWithCompletionBlock(); });
}

void MainViewController::prepareGraphPaperViews() {
    OmGraphPaperPainter& checkers = graphPaperViewTransCheckers_->paper();
    checkers.setShowCheckerboard(true);
    checkers.setCheckerSize(8.0);
    checkers.setShowGridLines(false);
    checkers.setShowCornerCropMarks(false);
    graphPaperViewTransCheckers_->update();

    // The upper layer starts with all its parts switched off and with a transparent tint, so the
    // pattern shows through. Only colours and line widths are settled here; showGraphPaperCropView
    // decides after each render what is drawn.
    OmGraphPaperPainter& crop = graphPaperViewCrosshair_->paper();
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

void MainViewController::prepMagicUI() {
    magicallyOpenedDoc_ = AppDelegate::magicallyOpened();
    magicModeText_->setVisible(magicallyOpenedDoc_);
}

void MainViewController::updateAppVersionUI() {
    versionText_->setText(appDelegate_ ? appDelegate_->appFullVersionString() : QString());
}

// Needs magicallyOpenedDoc_ from prepMagicUI. In magic mode the text is cleared whatever the
// watermark says, and an empty text hides the label, so it leaves no gap in the header.
void MainViewController::updateBetaTextUI() {
    betaText_->setText(magicallyOpenedDoc_ ? QString() : AppDelegate::watermarkStringValue());
    betaText_->setVisible(!betaText_->text().isEmpty());
}

// ---- the re-render chain ---------------------------------------------------------------------

void MainViewController::recalcRedrawWithCompletionBlock(std::function<void()> completion) {
    // Without a model nothing is rendered and the completion is dropped, not run. Callers that
    // wait for it, as animationTick does, must check the model first.
    if (!modelController_) return;
    // This only starts the render. The popover is closed and the palette reloaded right after the
    // request, without waiting for the picture, while the completion comes later from the bitmap
    // view.
    valueChanged(modelController_->settings(), std::move(completion));
    closePatternInfoPopover();
    reloadSettingsCollectionView();
}

// The settings are handed to the bitmap view before the render is requested, so the picture is
// made from the new values. The overlays are updated in the render's completion and not here;
// otherwise the new grid would lie over the old picture until the render finished. The caller's
// completion runs last and finds picture and overlays in step.
void MainViewController::valueChanged(MSettings& settings, std::function<void()> completion) {
    bitmapView_->loadSettings(settings);
    QPointer<MainViewController> self(this);
    kickOffRecalcWithCompletionBlock([self, completion = std::move(completion)] {
        if (!self) return;
        self->updateGraphPaperCropView();
        self->updateTransparencyCheckersView();
        if (completion) completion();
    });
}

void MainViewController::kickOffRecalcWithCompletionBlock(std::function<void()> completion) {
    // The view renders on its worker and runs the completion on the main thread after its
    // redraw request; it dies with us, and so do the completions it still holds.
    bitmapView_->kickOffRecalcWithCompletionBlock(std::move(completion));
}

// A fade that replaces a running one runs the old one's completion from inside the new fade's
// set-up; queued, that completion may start yet another fade without two of them running.
std::function<void()> MainViewController::queuedCompletion(std::function<void()> completion) {
    // An empty function is returned as such, not wrapped, so no empty call is ever queued on the
    // main thread.
    if (!completion) return {};
    QPointer<MainViewController> self(this);
    // The lambda is mutable because it moves the stored completion out when called, which makes
    // the wrapper good for one call. If the view is gone by then, nothing is queued.
    return [self, completion = std::move(completion)]() mutable {
        if (self) OmDispatchBlock::dispatchBlockOnMainThread(std::move(completion), self);
    };
}

void MainViewController::doPreviewFadeOutWithCompletionBlock(std::function<void()> completion) {
    Fader::fadeOutWithDuration(previewContainer_, kFadeOutSeconds,
                               queuedCompletion(std::move(completion)));
}

void MainViewController::doPreviewFadeInWithCompletionBlock(std::function<void()> completion) {
    QPointer<MainViewController> self(this);
    // The wrapped lambda is never empty, so a fade-in is counted and the activity marked even when
    // the caller passes no completion.
    Fader::fadeInWithDuration(previewContainer_, kFadeInSeconds,
                              queuedCompletion([self, completion = std::move(completion)] {
                                  if (completion) completion();
                                  // The view is tested after the caller's completion, not before,
                                  // because that completion may itself destroy the view.
                                  if (!self) return;
                                  ++self->completedFadeIns_;
                                  if (self->userActivity_) self->userActivity_->setNeedsSave(true);
                              }));
}

// Preview and busy text are swapped, never shown together. Hiding the container hides its three
// layers with it.
void MainViewController::setBusyWorking(bool busy) {
    previewContainer_->setVisible(!busy);
    previewBusyText_->setVisible(busy);
}

// ---- popovers --------------------------------------------------------------------------------

OmXPopoverVC* MainViewController::patternInfoPopover() const { return patternInfoPopoverRef_; }

void MainViewController::closeAnyCurrentPopups() {
    closePatternInfoPopover();
    closeCurrentSettingsPopover();
}

// The reference is a QPointer, so a popover that was already deleted reads as null and is not
// closed again. Calling this with nothing open is harmless, which lets the render chain do so each
// time.
void MainViewController::closePatternInfoPopover() {
    if (patternInfoPopoverRef_) patternInfoPopoverRef_->closePopover();
    patternInfoPopoverRef_ = nullptr;
}

void MainViewController::closeCurrentSettingsPopover() {
    if (currentSettingsPopOverVCRef_) currentSettingsPopOverVCRef_->closePopover();
    currentSettingsPopOverVCRef_ = nullptr;
}

// A popover with an ID of 0 or more becomes the current setting popover; a null pointer or a
// negative ID changes nothing. The previous one is not closed here, only replaced as the reference
// that closeCurrentSettingsPopover uses.
void MainViewController::popoverIsOpening(OmXPopoverVC* popover) {
    if (popover != nullptr && popover->popoverID() >= 0) currentSettingsPopOverVCRef_ = popover;
}

// No reference has to be reset here: both popover members are QPointers, which turn null once the
// popover is deleted.
void MainViewController::popoverIsClosing(OmXPopoverVC*) {}

// Goes straight to valueChanged, since recalcRedrawWithCompletionBlock would also close the
// pattern information popover and reload the palette while the user is still moving a control.
void MainViewController::popoverUIValueChanged(OmXPopoverVC* popover) {
    if (popover == nullptr || popover->popoverID() < 0 || !modelController_) return;
    valueChanged(modelController_->settings(), {});
}

void MainViewController::reloadSettingsCollectionView() {
    if (settingsCollectionViewController_ != nullptr) settingsCollectionViewController_->reloadData();
}

// ---- overlays --------------------------------------------------------------------------------

void MainViewController::updateTransparencyCheckersView() {
    graphPaperViewTransCheckers_->setVisible(intValueForMSettingItemAtIndex(MSettings::kTransparency) != 0);
}

// The overlay is needed when either setting is in use. With a tile-up value of 0 and a crop inset
// of 0.0 it stays hidden; a tile-up value of 3, or an inset of 0.1, is enough to show it.
void MainViewController::updateGraphPaperCropView() {
    showGraphPaperCropView(intValueForMSettingItemAtIndex(MSettings::kTileUp) != 0 ||
                           normedValueForMSettingItemAtIndex(MSettings::kCropInset) > 0.0);
}

// The same count serves both directions, so a tile-up value of 3 gives 3 by 3.
QSizeF MainViewController::numGridsBasedOnTileFactor() const {
    const double n = intValueForMSettingItemAtIndex(MSettings::kTileUp);
    return {n, n};
}

void MainViewController::showGraphPaperCropView(bool show) {
    graphPaperViewCrosshair_->setVisible(show);
    OmGraphPaperPainter& crop = graphPaperViewCrosshair_->paper();
    crop.setShowGridLines(show);
    if (show) {
        crop.setNumGridLines(numGridsBasedOnTileFactor());
        // The inset setting is scaled from its normed value to a percentage: 0.25 gives 5 and 1.0
        // gives 20. Crop marks and grid get the same inset, so they stay aligned, and at 0 the
        // marks are switched off.
        const double p = normedValueForMSettingItemAtIndex(MSettings::kCropInset) * 20.0;
        if (p > 0.0) {
            crop.setShowCornerCropMarks(true);
            graphPaperViewCrosshair_->setCornerCropMarkInsetPercentage(p);
            graphPaperViewCrosshair_->setViewGridInsetPercentage(p);
        } else {
            crop.setShowCornerCropMarks(false);
        }
    }
    graphPaperViewCrosshair_->update();
}

// ---- actions ---------------------------------------------------------------------------------

void MainViewController::changeSettingsWithFade(std::function<void(MSettings&)> change) {
    // Closed first, because an open setting popover would go on showing values that the change is
    // about to replace.
    closeAnyCurrentPopups();
    QPointer<MainViewController> self(this);
    doPreviewFadeOutWithCompletionBlock([self, change = std::move(change)] {
        if (!self || !self->modelController_) return;
        change(self->modelController_->settings());
        self->recalcRedrawWithCompletionBlock([self] {
            if (self) self->doPreviewFadeInWithCompletionBlock();
        });
    });
}

void MainViewController::randomizeButtonPressed() {
    changeSettingsWithFade([](MSettings& settings) { settings.randomizeSettings(); });
}

// Nothing is reset here; doResetAction runs only from the OK callback, and the cancel callback is
// empty. The alert may outlive the view, so the callback checks before it calls.
QMessageBox* MainViewController::resetButtonPressed() {
    QPointer<MainViewController> self(this);
    return OmAlertPrompt::postWarningAlertOnViewController(
        this, false, OmLocalizedStrings::text("kAlertReset_Title"),
        OmLocalizedStrings::text("kAlertReset_Text"), OmLocalizedStrings::text("kAlertReset_Btn_OK"),
        OmLocalizedStrings::text("kAlertReset_Btn_Cancel"),
        [self] {
            if (self) self->doResetAction();
        },
        {});
}

void MainViewController::doResetAction() {
    changeSettingsWithFade([](MSettings& settings) { settings.resetAllSettingsValues(); });
}

void MainViewController::patternInfoButtonPressed() {
    // An earlier information popover is closed first, so pressing the button repeatedly leaves one
    // open and not a stack of them.
    closePatternInfoPopover();
    auto* popover =
        PatternInfoPopover::makePopoverViewControllerWithParentVC(this, modelController_.get());
    // ID and delegate are set before the popover is presented, because popoverIsOpening sorts
    // popovers by their ID.
    popover->setPopoverID(kPatternInfoPopoverID);
    popover->setPopoverCallbackDelegate(this);
    patternInfoPopoverRef_ = popover;
    OmXPopoverVC::presentViewController(popover, settingsContainer_->rect(), settingsContainer_,
                                        Qt::RightEdge);
}

// A sender gives the wanted state from its switch; a null sender toggles, using the timer as the
// record of whether the animation runs. Asking for on while it already runs changes nothing, so
// there is never a second timer.
void MainViewController::handleAnimationChanged(QAbstractButton* sender) {
    if (!modelController_) return;
    const bool on = sender != nullptr ? OmXControl_Extras::stateOfSwitch(sender)
                                      : animationTimer_ == nullptr;
    if (on) {
        if (animationTimer_ != nullptr) return;
        QPointer<MainViewController> self(this);
        modelController_->settings().startAnimationWithProgressCallback([self] {
            if (self) self->recalcRedrawWithCompletionBlock();
        });
        // An earlier run may have been stopped with a step still rendering. A flag left set from
        // then would make the new timer's first ticks return without a step.
        animationStepInFlight_ = false;
        animationTimer_ = OmDispatchBlock::makeTimerFiringNSeconds(
            kAnimationTickSeconds, [this] { animationTick(); }, this);
    } else {
        // Model and timer are both stopped. The pointer has to be cleared after the delete, since
        // a null animationTimer_ is what marks the animation as off.
        modelController_->settings().stopAnimation();
        delete animationTimer_;
        animationTimer_ = nullptr;
    }
}

// Ticks that arrive during a render are skipped, not queued. With ticks about 33 ms apart and a
// render of 80 ms, the ticks at 33 and 67 ms do nothing and the next step starts at 100 ms, so a
// slow pattern animates at a lower rate without piling up work.
void MainViewController::animationTick() {
    // One step at a time: the next waits until the preview shows the last.
    if (animationStepInFlight_ || !modelController_) return;
    // Set before the render is requested and cleared in its completion. The model check above must
    // stay ahead of this line: without a model the completion would not run, and the flag would
    // stop all later steps.
    animationStepInFlight_ = true;
    modelController_->settings().advanceAnimation();
    QPointer<MainViewController> self(this);
    recalcRedrawWithCompletionBlock([self] {
        if (self) self->animationStepInFlight_ = false;
    });
}

void MainViewController::InfoButtonPressed() { CompanionCommands::showUserGuideWindow(this); }

// Bookmark, save, copy and share commands: mainviewcontroller_output.cpp.

void MainViewController::windowAppearanceChanged() {
    updateDarkMode();
    reloadSettingsCollectionView();
    recalcRedrawWithCompletionBlock();
}

// ---- queries ---------------------------------------------------------------------------------

int MainViewController::currentEquationIndex() const {
    return intValueForMSettingItemAtIndex(MSettings::kFunction);
}

QString MainViewController::currentEQFunctionKeyName() const {
    if (!modelController_ || !modelController_->equations()) return {};
    const auto& eqs = modelController_->equations()->equationsArray();
    // The cast to size_t lets one comparison cover both ends: a negative index would become a huge
    // number and fail the check like one past the end, giving an empty string.
    const auto i = static_cast<size_t>(currentEquationIndex());
    return i < eqs.size() ? QString::fromStdString(eqs[i].mKeyName()) : QString();
}

// This and the two descriptions below are built from the settings at the moment of the call and
// nothing is cached, so they follow each change at once. Without a model they are empty.
QString MainViewController::currentEQFilenameDescription() const {
    if (!modelController_) return {};
    return QString::fromStdString(
        MSettingsStringRep::compactFilenameStringFromSettings(modelController_->settings()));
}

QString MainViewController::currentEQShortDescription() const {
    if (!modelController_) return {};
    return QString::fromStdString(
        MSettingsStringRep::descriptionStringSummarizedFromSettings(modelController_->settings()));
}

QString MainViewController::currentEQFullDescriptionWithSeparatorString(
    const QString& separator) const {
    if (!modelController_) return {};
    return QString::fromStdString(MSettingsStringRep::descriptionStringFullFromSettings(
        modelController_->settings(), separator.toStdString()));
}

// Without a model this gives 0.0 and the integer query below gives 0, values for which the overlay
// code hides checkerboard and grid.
double MainViewController::normedValueForMSettingItemAtIndex(int index) const {
    return modelController_ ? modelController_->settings().normedValueForSettingItemAtIndex(index)
                            : 0.0;
}

int MainViewController::intValueForMSettingItemAtIndex(int index) const {
    return modelController_ ? modelController_->settings().byteAtIndex(index) : 0;
}

// The code is written here and read back by MSettingsStringRep::updateSettings in
// restoreUserActivityState, so it has to carry the pattern from one to the other by itself.
QString MainViewController::currentMagicCode() const {
    if (!modelController_) return {};
    return QString::fromStdString(
        MSettingsStringRep::encodedStringFromSettings(modelController_->settings()));
}

// ---- hand-off --------------------------------------------------------------------------------

QVariantMap MainViewController::currentPatternSettingsAsDict() const {
    return {{QString::fromLatin1(kActivityUserInfoKey), currentMagicCode()}};
}

// Made once and kept over later shows. The update handler is set before the activity is started,
// so it is in place from the beginning. The activity is shared and may outlive the view, hence the
// QPointer in the handler.
void MainViewController::startUserActivity() {
    if (userActivity_) return;
    const QString type = OmXUserActivities::activityTypeFromAppBundleID(
        QString::fromLatin1(AppDelegate::kAppBundleID), QString::fromLatin1(kActivityID));
    userActivity_ = OmXUserActivities::makeUserActivityWithActivityType(
        type, QString::fromLatin1(kActivityTitle), currentPatternSettingsAsDict());
    QPointer<MainViewController> self(this);
    userActivity_->setUpdateHandler([self](OmUserActivity& activity) {
        if (self) self->updateUserActivityState(activity);
    });
    OmXUserActivities::startCurrentActivity(userActivity_);
}

// Activities of another type are left untouched. For our own, the magic code is taken from the
// settings now, so the activity gets the current pattern and not the one from when it was made.
void MainViewController::updateUserActivityState(OmUserActivity& activity) {
    if (OmXUserActivities::ActivityIDFromActivityType(activity.activityType()) !=
        QString::fromLatin1(kActivityID)) {
        return;
    }
    activity.addUserInfoEntriesFromDictionary(currentPatternSettingsAsDict());
}

// The checks go from cheap to costly, and each failure returns before anything is changed. True
// means that the settings were taken over, not that the picture is ready: render and fade-in are
// still to come when this returns.
bool MainViewController::restoreUserActivityState(const std::shared_ptr<OmUserActivity>& activity) {
    if (!activity || !modelController_) return false;
    if (OmXUserActivities::ActivityIDFromActivityType(activity->activityType()) !=
        QString::fromLatin1(kActivityID)) {
        return false;
    }
    const QVariant code = activity->userInfo().value(QString::fromLatin1(kActivityUserInfoKey));
    if (!code.isValid()) return false;
    // Applied to a copy first, so a code that does not read leaves the pattern as it was.
    MSettings trial = modelController_->settings();
    if (!MSettingsStringRep::updateSettings(trial, code.toString().toStdString())) return false;
    // Assigned into the existing object, not swapped for a new one, because the palette keeps that
    // object's address.
    modelController_->settings() = trial;
    QPointer<MainViewController> self(this);
    recalcRedrawWithCompletionBlock([self] {
        if (self) self->doPreviewFadeInWithCompletionBlock();
    });
    return true;
}

// ---- shutdown --------------------------------------------------------------------------------

void MainViewController::saveCurrentPattern() {
    if (modelController_) modelController_->saveSettingsToPersistentStore();
}

// The destructor calls the same teardown later, and the flag there makes the second call do
// nothing.
void MainViewController::appIsTerminating() { teardownWindow(); }

// The timer goes first, so no further step changes the pattern around the save. The guard matters
// because termination and destruction both lead here, and the pattern should be written once for
// the two.
void MainViewController::teardownWindow() {
    if (tornDown_) return;
    tornDown_ = true;
    if (animationTimer_ != nullptr) {
        delete animationTimer_;
        animationTimer_ = nullptr;
    }
    saveCurrentPattern();
    disconnect(OmPrefsAppearanceChangedNotice::instance(), nullptr, this, nullptr);
}
