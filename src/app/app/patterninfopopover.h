#pragma once
#include "app/omxpopovervc.h"

class MvModelController;
class QLabel;

// The pattern-information popover: the current pattern's full description, one line per
// setting. Its text is filled each time it opens.
class PatternInfoPopover : public OmXPopoverVC {
    Q_OBJECT
public:
    explicit PatternInfoPopover(QWidget* parentVC = nullptr);

    // Identifier 0 and no receiver until the maker sets them. The model controller belongs to
    // the maker, which outlives the popover (it is the popover's Qt parent).
    static PatternInfoPopover* makePopoverViewControllerWithParentVC(QWidget* parentVC,
                                                                     MvModelController* modelController);

    QLabel* uiPatternInfoDescText() const { return uiPatternInfoDescText_; }
    void updateText();

protected:
    void popoverIsOpening() override;

private:
    MvModelController* modelController_ = nullptr;
    QLabel* uiPatternInfoDescText_ = nullptr;
};
