/*
 * Shows the current pattern's description and its magic code in two selectable labels, with a
 * button that copies the code. The constructor builds the widgets with empty texts, makePopover
 * supplies the document and the preferences, and each opening fills the labels by running
 * updateText from the popoverIsOpening hook. Copying reads the label and not the document, so the
 * clipboard gets the code as shown.
 */
#include "app/popovers/patterninfopopover.h"

#include <QClipboard>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/common/localizedstrings.h"
#include "app/common/settingtexts.h"
#include "app/views/accessiblewidget.h"
#include "core/codes/patterncodes.h"
#include "core/document/patterndocument.h"
#include "core/prefs/preferences.h"

namespace mirevo {

PatternInfoPopover::PatternInfoPopover(QWidget* owner) : Popover(owner) {
    AccessibleWidget::registerRole(staticMetaObject, QAccessible::Dialog, false);
    setWindowTitle(LocalizedStrings::text("kPatternInfoTitle"));
    setAccessibleName(windowTitle());
    auto* layout = new QVBoxLayout(this);
    // These add to the margins Popover sets on the widget itself, where the beak's room also goes:
    // the left side gets 12 + 16 = 28 pixels before any beak.
    layout->setContentsMargins(16, 12, 16, 14);
    layout->setSpacing(6);
    auto* title = new QLabel(LocalizedStrings::text("kPatternInfoTitle"), this);
    QFont titleFont = title->font();
    titleFont.setBold(true);
    title->setFont(titleFont);
    layout->addWidget(title);
    patternInfoDescText_ = new QLabel(this);
    patternInfoDescText_->setObjectName(QStringLiteral("patternInfoText"));
    // Reached by Tab (a selectable label takes only clicks otherwise), so a screen reader can
    // read it line by line.
    patternInfoDescText_->setTextInteractionFlags(Qt::TextSelectableByMouse |
                                                  Qt::TextSelectableByKeyboard);
    patternInfoDescText_->setFocusPolicy(Qt::StrongFocus);
    const QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    patternInfoDescText_->setFont(mono);
    layout->addWidget(patternInfoDescText_);

    auto* codeRow = new QHBoxLayout;
    codeRow->setSpacing(8);
    magicCodeText_ = new QLabel(this);
    magicCodeText_->setObjectName(QStringLiteral("magicCodeText"));
    magicCodeText_->setFont(mono);
    // Keeps the label from guessing the format, so that markup characters in a code would appear
    // as written.
    magicCodeText_->setTextFormat(Qt::PlainText);
    magicCodeText_->setTextInteractionFlags(Qt::TextSelectableByMouse |
                                            Qt::TextSelectableByKeyboard);
    magicCodeText_->setFocusPolicy(Qt::StrongFocus);
    copyCodeButton_ = new QPushButton(LocalizedStrings::text("kPatternInfoCopyCode"), this);
    copyCodeButton_->setObjectName(QStringLiteral("copyCodeButton"));
    copyCodeButton_->setToolTip(LocalizedStrings::text("kPatternInfoCopyCode_Tip"));
    copyCodeButton_->setAccessibleDescription(copyCodeButton_->toolTip());
    copyCodeButton_->setAutoDefault(false);
    codeRow->addWidget(magicCodeText_, 1);
    codeRow->addWidget(copyCodeButton_);
    layout->addLayout(codeRow);
    connect(copyCodeButton_, &QPushButton::clicked, this, [this] { copyMagicCode(); });
}

PatternInfoPopover* PatternInfoPopover::makePopover(QWidget* owner, PatternDocument* document,
                                                    Preferences& preferences) {
    auto* popover = new PatternInfoPopover(owner);
    // Both objects are only borrowed, so they must stay alive for as long as the popover may
    // refresh its texts.
    popover->document_ = document;
    popover->preferences_ = &preferences;
    popover->preparePopover();
    return popover;
}

void PatternInfoPopover::updateText() {
    // A popover made straight from the constructor has neither, and its labels stay empty.
    if (document_ == nullptr || preferences_ == nullptr) return;
    patternInfoDescText_->setText(SettingTexts::description(
        document_->settings(), QStringLiteral("\n"), preferences_->useGrayScale()));
    magicCodeText_->setText(QString::fromStdString(PatternCodes::encode(document_->settings())));
    // The new texts may need another size; if that changes while the popover is open, resizeEvent
    // puts it back at its anchor.
    adjustSize();
}

void PatternInfoPopover::copyMagicCode() const {
    // Before the first updateText there is no code to copy, and the clipboard keeps what it holds.
    if (magicCodeText_->text().isEmpty()) return;
    QGuiApplication::clipboard()->setText(magicCodeText_->text());
}

void PatternInfoPopover::popoverIsOpening() {
    // Runs before Popover measures and places itself, so the first position already fits the
    // texts.
    updateText();
    patternInfoDescText_->setFocus(Qt::PopupFocusReason);
}

}  // namespace mirevo
