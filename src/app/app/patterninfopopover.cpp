#include "app/patterninfopopover.h"

#include <QFontDatabase>
#include <QLabel>
#include <QVBoxLayout>

#include "app/omlocalizedstrings.h"
#include "codes/msettingsstringrep.h"
#include "model/mvmodelcontroller.h"

PatternInfoPopover::PatternInfoPopover(QWidget* parentVC) : OmXPopoverVC(parentVC) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 14);
    layout->setSpacing(6);
    auto* title = new QLabel(OmLocalizedStrings::text("kPatternInfoTitle"), this);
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

PatternInfoPopover* PatternInfoPopover::makePopoverViewControllerWithParentVC(
    QWidget* parentVC, MvModelController* modelController) {
    auto* popover = new PatternInfoPopover(parentVC);
    popover->modelController_ = modelController;
    popover->prepareOmXPopoverVC();
    return popover;
}

void PatternInfoPopover::updateText() {
    if (modelController_ == nullptr) return;
    const std::string text =
        MSettingsStringRep::descriptionStringFullFromSettings(modelController_->settings(), "\n");
    uiPatternInfoDescText_->setText(QString::fromStdString(text));
    adjustSize();
}

void PatternInfoPopover::popoverIsOpening() { updateText(); }
