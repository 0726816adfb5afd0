#include "app/popovers/patterninfopopover.h"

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
    patternInfoDescText_ = new QLabel(this);
    patternInfoDescText_->setObjectName(QStringLiteral("patternInfoText"));
    patternInfoDescText_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    patternInfoDescText_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    layout->addWidget(patternInfoDescText_);
}

PatternInfoPopover* PatternInfoPopover::makePopover(QWidget* owner, PatternDocument* document,
                                                    Preferences& preferences) {
    auto* popover = new PatternInfoPopover(owner);
    popover->document_ = document;
    popover->preferences_ = &preferences;
    popover->preparePopover();
    return popover;
}

void PatternInfoPopover::updateText() {
    if (document_ == nullptr || preferences_ == nullptr) return;
    const std::string text =
        PatternCodes::fullDescription(document_->settings(), "\n", preferences_->useGrayScale());
    patternInfoDescText_->setText(QString::fromStdString(text));
    adjustSize();
}

void PatternInfoPopover::popoverIsOpening() { updateText(); }

}  // namespace mirevo
