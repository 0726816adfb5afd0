#include "app/mainwindow/mainview.h"

#include <algorithm>
#include <vector>

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>
#include <QUndoStack>
#include <QVBoxLayout>

#include "app/animationexport/animationexportcommand.h"
#include "app/bookmarks/bookmarkcommands.h"
#include "app/common/localizedstrings.h"
#include "app/common/patternworkspace.h"
#include "app/companions/companioncommands.h"
#include "app/mainwindow/patterneditor.h"
#include "app/mainwindow/picturecommands.h"
#include "app/palette/palettecell.h"
#include "app/palette/palettewidget.h"
#include "app/views/buttonstate.h"
#include "app/views/previewpane.h"
#include "app/views/previewwidget.h"
#include "app/views/themedicon.h"
#include "app/views/themedpanel.h"
#include "app/views/tiledpreviewbutton.h"
#include "core/prefs/preferences.h"

namespace mirevo {

namespace {
// The least width of the main action buttons, so that short labels line up.
constexpr int kActionButtonWidth = 76;
// Dynamic property that carries a button's least width from makeActionButton() to eventFilter(),
// which turns it into a real minimum. On a button without the property it reads as 0, so there the
// size hint alone decides.
constexpr const char* kLeastWidthProperty = "leastWidth";

// Makes one text-under-icon button for the action bar. The least width is stored as a property and
// not set as the minimum here, because a fixed minimum of 76 would let the layout squeeze a longer
// translated label below the width its text needs.
QToolButton* makeActionButton(QWidget* parent, const char* objectName, const QString& iconPath,
                              const char* textKey, const char* tipKey) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(objectName));
    ThemedIcon::apply(button, iconPath);
    button->setIconSize(QSize(22, 22));
    button->setText(LocalizedStrings::text(textKey));
    button->setToolTip(LocalizedStrings::text(tipKey));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setProperty(kLeastWidthProperty, kActionButtonWidth);
    return button;
}

}  // namespace

MainView::MainView(PatternWorkspace& workspace, const AppIdentity& identity, QWidget* parent)
    : QWidget(parent), workspace_(workspace), identity_(identity) {
    setObjectName(QStringLiteral("mainView"));
    buildLayout();
    pictures_ = new PictureCommands(workspace_, preview_, shareButton_, identity_.name, this);
    bookmarks_ = new BookmarkCommands(workspace_, bookmarksButton_, this);
    animationExport_ = new AnimationExportCommand(workspace_, this);
    connect(bookmarksButton_, &QToolButton::clicked, bookmarks_, &BookmarkCommands::showBookmarks);
    // Sharing opens its menu on mouse-down, not on release.
    connect(shareButton_, &QToolButton::pressed, pictures_, &PictureCommands::share);
    connect(&workspace_, &PatternWorkspace::appearanceChanged, editor_,
            &PatternEditor::appearanceChanged);
}

MainView::~MainView() {
    saveBeforeQuitting();
    // The popovers are our children; they go with us, but must not call back while we die.
    if (paletteWidget_) paletteWidget_->disconnect(editor_);
}

void MainView::buildLayout() {
    // The preview takes the room the window gives; palette and actions keep their own size.
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(20, 14, 20, 16);
    root->setSpacing(12);

    // Header: title on the left, the small status labels on the right.
    auto* header = new QHBoxLayout();
    windowTitleText_ = new QLabel(this);
    windowTitleText_->setObjectName(QStringLiteral("windowTitleText"));
    QFont titleFont = windowTitleText_->font();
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
    versionText_ = new QLabel(this);
    versionText_->setObjectName(QStringLiteral("versionText"));
    updateQuietTextColor();  // greyed: information, not a control
    header->addWidget(versionText_);
    root->addLayout(header);

    auto* body = new QHBoxLayout();
    body->setSpacing(18);
    // The palette sits on a quiet panel as tall as the preview; in a short window it scrolls.
    settingsContainer_ = new ThemedPanel(QPalette::AlternateBase, QPalette::Midlight, 12.0, this);
    settingsContainer_->setObjectName(QStringLiteral("settingsContainer"));
    auto* settingsLayout = new QVBoxLayout(settingsContainer_);
    settingsLayout->setContentsMargins(10, 10, 10, 10);
    settingsScroll_ = new QScrollArea(settingsContainer_);
    settingsScroll_->setObjectName(QStringLiteral("settingsScroll"));
    settingsScroll_->setFrameShape(QFrame::NoFrame);
    settingsScroll_->setWidgetResizable(true);
    settingsScroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    settingsScroll_->viewport()->setAutoFillBackground(false);
    settingsScroll_->setMinimumHeight(PreviewPane::kMinSide - 20);
    // Not a Tab stop of its own: Tab goes to the cells, and the area scrolls to the focused one.
    settingsScroll_->setFocusPolicy(Qt::NoFocus);
    settingsLayout->addWidget(settingsScroll_);
    body->addWidget(settingsContainer_);

    preview_ = new PreviewPane(workspace_.preferences(), this);
    editor_ = new PatternEditor(workspace_, preview_, this);
    connect(preview_, &PreviewPane::fadedIn, this, &MainView::fadedIn);
    body->addWidget(preview_, 1);
    root->addLayout(body, 1);

    actionContainer_ = new QWidget(this);
    actionContainer_->setObjectName(QStringLiteral("actionContainer"));
    // The bar runs under palette and preview both, so a narrow window still holds all of it;
    // only its buttons' minimum (set as they are shown) can make the window wider.
    actionContainer_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // A larger font widens the buttons after the window is shown; the bar's minimum follows.
    actionContainer_->installEventFilter(this);
    auto* actions = new QHBoxLayout(actionContainer_);
    actions->setContentsMargins(0, 0, 0, 0);
    actions->setSpacing(4);
    const QString icons = QStringLiteral(":/icons/app/");
    randomizeButton_ =
        makeActionButton(actionContainer_, "randomizeButton", icons + "randomize.svg",
                         "kMainBtnRandomize", "kMainTipRandomize");
    backButton_ = new QToolButton(actionContainer_);
    backButton_->setObjectName(QStringLiteral("backButton"));
    ThemedIcon::apply(backButton_, icons + "back.svg");
    backButton_->setIconSize(QSize(22, 22));
    backButton_->setText(LocalizedStrings::text("kMainBtnBack"));
    backButton_->setToolTip(LocalizedStrings::text("kMainTipBack"));
    backButton_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    backButton_->setAutoRaise(true);
    backButton_->setCursor(Qt::PointingHandCursor);
    backButton_->setEnabled(false);
    variationsButton_ = new QToolButton(actionContainer_);
    variationsButton_->setObjectName(QStringLiteral("variationsButton"));
    ThemedIcon::apply(variationsButton_, icons + "randomize.svg");
    variationsButton_->setIconSize(QSize(22, 22));
    variationsButton_->setText(LocalizedStrings::text("kMainBtnVariations"));
    variationsButton_->setToolTip(LocalizedStrings::text("kMainTipVariations"));
    variationsButton_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    variationsButton_->setAutoRaise(true);
    variationsButton_->setCursor(Qt::PointingHandCursor);
    resetButton_ = makeActionButton(actionContainer_, "resetButton", icons + "reset.svg",
                                    "kMainBtnReset", "kMainTipReset");
    bookmarksButton_ =
        makeActionButton(actionContainer_, "bookmarksButton", icons + "bookmarks.svg",
                         "kMainBtnBookmarks", "kMainTipBookmarks");
    shareButton_ = makeActionButton(actionContainer_, "shareButton", icons + "share.svg",
                                    "kMainBtnShare", "kMainTipShare");
    patternInfoButton_ =
        makeActionButton(actionContainer_, "patternInfoButton", icons + "patterninfo.svg",
                         "kMainBtnPatternInfo", "kMainTipPatternInfo");
    infoButton_ = makeActionButton(actionContainer_, "infoButton", icons + "info.svg",
                                   "kMainBtnInfo", "kMainTipInfo");
    animationSwitch_ =
        new QCheckBox(LocalizedStrings::text("kMainSwitchAnimate"), actionContainer_);
    animationSwitch_->setObjectName(QStringLiteral("animationSwitch"));
    animationSwitch_->setToolTip(LocalizedStrings::text("kMainTipAnimate"));
    tiledPreviewAction_ = new QAction(LocalizedStrings::text("kMenuShowTiled"), this);
    tiledPreviewAction_->setObjectName(QStringLiteral("tiledPreviewAction"));
    tiledPreviewAction_->setToolTip(LocalizedStrings::text("kMainTipShowTiled"));
    tiledPreviewAction_->setCheckable(true);
    tiledPreviewAction_->setChecked(workspace_.preferences().showTiledPreview());
    preview_->setTiled(tiledPreviewAction_->isChecked());
    connect(tiledPreviewAction_, &QAction::toggled, this, [this](bool on) {
        preview_->setTiled(on);
        workspace_.preferences().setShowTiledPreview(on);
    });
    tiledPreviewButton_ = new TiledPreviewButton(actionContainer_);
    tiledPreviewButton_->setAction(tiledPreviewAction_);
    actions->addWidget(randomizeButton_);
    actions->addWidget(backButton_);
    actions->addWidget(variationsButton_);
    actions->addWidget(resetButton_);
    actions->addSpacing(12);
    actions->addWidget(bookmarksButton_);
    actions->addWidget(shareButton_);
    actions->addSpacing(12);
    actions->addWidget(patternInfoButton_);
    actions->addWidget(infoButton_);
    actions->addStretch(1);
    // The two view toggles share one column: the row must fit an 800-pt window.
    auto* toggles = new QVBoxLayout;
    toggles->setSpacing(2);
    toggles->addWidget(tiledPreviewButton_, 0, Qt::AlignRight);
    toggles->addWidget(animationSwitch_);
    actions->addLayout(toggles);
    root->addWidget(actionContainer_);

    connect(randomizeButton_, &QToolButton::clicked, editor_, &PatternEditor::randomize);
    connect(resetButton_, &QToolButton::clicked, editor_, [this] { editor_->confirmReset(); });
    connect(backButton_, &QToolButton::clicked, editor_, &PatternEditor::undo);
    connect(variationsButton_, &QToolButton::clicked, editor_, &PatternEditor::showVariations);
    connect(workspace_.undoStack(), &QUndoStack::canUndoChanged, backButton_,
            &QToolButton::setEnabled);
    connect(editor_, &PatternEditor::animationStopped, animationSwitch_, [this] {
        const QSignalBlocker blocker(animationSwitch_);
        animationSwitch_->setChecked(false);
    });
    connect(patternInfoButton_, &QToolButton::clicked, editor_, &PatternEditor::showPatternInfo);
    connect(infoButton_, &QToolButton::clicked, this,
            [this] { CompanionCommands::showUserGuideWindow(this); });
    connect(animationSwitch_, &QCheckBox::toggled, editor_,
            [this] { editor_->setAnimating(ButtonState::stateOfSwitch(animationSwitch_)); });
    preview_->previewWidget()->setAccessibleName(LocalizedStrings::text("kA11yPreviewName"));
    connect(preview_->previewWidget(), &PreviewWidget::activated, editor_,
            &PatternEditor::showPatternInfo);
}

void MainView::orderTabChain() {
    std::vector<QWidget*> chain;
    for (int i = 0; i < paletteWidget_->cellCount(); ++i) {
        QToolButton* button = paletteWidget_->itemAtIndex(i)->button();
        button->installEventFilter(this);  // to scroll it into view when it takes focus
        chain.push_back(button);
    }
    chain.push_back(preview_->previewWidget());
    for (QWidget* w : std::initializer_list<QWidget*>{
             randomizeButton_, backButton_, variationsButton_, resetButton_, bookmarksButton_,
             shareButton_, patternInfoButton_, infoButton_, tiledPreviewButton_,
             animationSwitch_}) {
        chain.push_back(w);
    }
    for (size_t i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
    // The window opens with focus where the chain starts, not on the first widget made.
    chain.front()->setFocus(Qt::OtherFocusReason);
}

void MainView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // A palette change can arrive before buildLayout() has made the label, hence the check.
    // Setting the label's palette sends the event to the label and not to this view, so this does
    // not call itself again.
    if (event->type() == QEvent::PaletteChange && versionText_) updateQuietTextColor();
}

void MainView::updateQuietTextColor() {
    // A disabled label's grey is about 1.6:1 on a light window; two thirds of the way from the
    // window colour to the text keeps 4.5:1 on light and dark alike.
    const QColor text = palette().color(QPalette::WindowText);
    // Both colours come from the view's palette, not the label's. The label's text colour is the
    // result of the last mix, and reading it back would fade the text further with every theme
    // change.
    const QColor window = palette().color(QPalette::Window);
    // Moves 65% of the way from a to b, per channel: a white window (1.0) with black text (0.0)
    // gives 1.0 + (0.0 - 1.0) * 0.65 = 0.35, a dark grey.
    const auto mix = [](double a, double b) { return a + (b - a) * 0.65; };
    QPalette quiet = versionText_->palette();
    quiet.setColor(QPalette::WindowText,
                   QColor::fromRgbF(static_cast<float>(mix(window.redF(), text.redF())),
                                    static_cast<float>(mix(window.greenF(), text.greenF())),
                                    static_cast<float>(mix(window.blueF(), text.blueF()))));
    versionText_->setPalette(quiet);
}

// Serves two kinds of watched object: the palette's cell buttons, for focus, and the action bar,
// for layout. It passes on the base class's result, so the events still reach their widgets.
bool MainView::eventFilter(QObject* watched, QEvent* event) {
    // The scroll area brings a cell into view only when Tab passes through it; Shift+Tab from
    // the preview, or focus set from outside, does not.
    if (event->type() == QEvent::FocusIn) {
        auto* w = qobject_cast<QWidget*>(watched);
        if (w && settingsScroll_->isAncestorOf(w)) settingsScroll_->ensureWidgetVisible(w);
    }
    if (watched == actionContainer_ && event->type() == QEvent::LayoutRequest) {
        // The main buttons share one least width, but never get less than their text needs
        // (a minimum set on a widget overrides its size hint in the layout).
        for (QToolButton* b : actionContainer_->findChildren<QToolButton*>()) {
            // With a floor of 76, a hint of 60 gives 76 and a hint of 95 gives 95. The hint does
            // not include the minimum set earlier, so a button can also shrink again when the font
            // gets smaller.
            const int least =
                std::max(b->property(kLeastWidthProperty).toInt(), b->sizeHint().width());
            // A changed minimum asks for another layout pass, which comes back through this
            // filter; a button that already has the right one is left alone, so the passes come to
            // an end.
            if (b->minimumWidth() != least) b->setMinimumWidth(least);
        }
        // The bar's Ignored width policy makes the outer layout disregard what the buttons need,
        // so their total has to be set as an explicit minimum. It follows the loop because it adds
        // up the minimums just set.
        actionContainer_->setMinimumWidth(actionContainer_->layout()->minimumSize().width());
    }
    return QWidget::eventFilter(watched, event);
}

// ---- appearing -------------------------------------------------------------------------------

void MainView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (event->spontaneous()) return;  // a window system re-show, not an appearance
    prepareUI();
}

void MainView::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (event->spontaneous()) return;
    workspace_.save();
}

void MainView::prepareUI() {
    const QString title =
        LocalizedStrings::format("kMainWindowTitle_FMT", {identity_.name, identity_.subtitle});
    windowTitleText_->setText(title);
    if (window() != nullptr) window()->setWindowTitle(title);
    editor_->closePatternInfoPopover();
    prepareActionsUI();
    prepareSettingsUI();
    preview_->prepare();
    updateMagicModeUI();
    versionText_->setText(identity_.fullVersion);
    editor_->rerenderAndFadeIn();
}

void MainView::prepareActionsUI() {
    shareButton_->show();
    bookmarksButton_->show();
    // Gives the window a usable minimum at the moment of showing; eventFilter() sets it again
    // whenever the bar's layout changes.
    actionContainer_->setMinimumWidth(actionContainer_->layout()->minimumSize().width());
}

void MainView::prepareSettingsUI() {
    if (paletteWidget_ != nullptr) return;
    paletteWidget_ =
        new PaletteWidget(&workspace_.settings(), workspace_.preferences(), settingsContainer_);
    editor_->setPalette(paletteWidget_, settingsContainer_);
    // The palette fills its panel; its rows spread over the panel's height.
    settingsScroll_->setWidget(paletteWidget_);
    paletteWidget_->setAutoFillBackground(false);  // after setWidget(), which turns it on
    settingsScroll_->setMinimumWidth(
        paletteWidget_->sizeHint().width() +
        settingsScroll_->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    orderTabChain();
}

void MainView::updateMagicModeUI() { magicModeText_->setVisible(identity_.magicallyOpened); }

void MainView::saveBeforeQuitting() {
    if (tornDown_) return;
    tornDown_ = true;
    editor_->stopAnimating();
    workspace_.save();
}

}  // namespace mirevo
