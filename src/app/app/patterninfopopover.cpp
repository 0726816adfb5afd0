/*
 * Shows a document's settings as selectable fixed-width text under a bold title, rebuilding the
 * text on each opening rather than following changes while open.
 */
#include "app/app/patterninfopopover.h"

#include <QFontDatabase>
#include <QLabel>
#include <QVBoxLayout>

#include "app/app/localizedstrings.h"
#include "core/codes/patterncodes.h"
#include "core/document/patterndocument.h"
#include "core/prefs/preferences.h"

namespace mirevo {

PatternInfoPopover::PatternInfoPopover(QWidget* owner) : Popover(owner) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 14);
    layout->setSpacing(6);
    auto* title = new QLabel(LocalizedStrings::text("kPatternInfoTitle"), this);
    QFont titleFont = title->font();
    titleFont.setBold(true);
    title->setFont(titleFont);
    layout->addWidget(title);
    uiPatternInfoDescText_ = new QLabel(this);
    uiPatternInfoDescText_->setObjectName(QStringLiteral("uiPatternInfoDescText"));
    uiPatternInfoDescText_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    uiPatternInfoDescText_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    layout->addWidget(uiPatternInfoDescText_);
}

PatternInfoPopover* PatternInfoPopover::makePopover(
    QWidget* owner, PatternDocument* modelController) {
    auto* popover = new PatternInfoPopover(owner);
    // Must be set before the popover opens, because updateText() leaves the label empty while this
    // pointer is null.
    popover->modelController_ = modelController;
    popover->preparePopover();
    return popover;
}

void PatternInfoPopover::updateText() {
    if (modelController_ == nullptr) return;
    // The grey-scale preference is read on each call, so a change to it appears at the next
    // opening.
    const std::string text =
        PatternCodes::fullDescription(modelController_->settings(), "\n",
                                                        Preferences::useGrayScale());
    uiPatternInfoDescText_->setText(QString::fromStdString(text));
    // The new text may have other line lengths or another line count, so the popover is resized
    // after the label is filled.
    adjustSize();
}

void PatternInfoPopover::popoverIsOpening() { updateText(); }

}  // namespace mirevo
