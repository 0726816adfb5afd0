#pragma once
#include "app/popovers/popover.h"

class QLabel;
class QPushButton;

namespace mirevo {

class PatternDocument;
class Preferences;

// The pattern-information popover: the current pattern's full description, one line per
// setting, and its magic code with a button that copies it. Its texts are filled each time it
// opens.
class PatternInfoPopover : public Popover {
    Q_OBJECT
public:
    explicit PatternInfoPopover(QWidget* owner = nullptr);

    // Identifier 0 and no receiver until the maker sets them. The model controller belongs to
    // the maker, which outlives the popover (it is the popover's Qt parent).
    static PatternInfoPopover* makePopover(QWidget* owner, PatternDocument* document,
                                           Preferences& preferences);

    QLabel* patternInfoDescText() const { return patternInfoDescText_; }
    QLabel* magicCodeText() const { return magicCodeText_; }
    QPushButton* copyCodeButton() const { return copyCodeButton_; }
    void updateText();
    void copyMagicCode() const;

protected:
    void popoverIsOpening() override;

private:
    PatternDocument* document_ = nullptr;
    Preferences* preferences_ = nullptr;
    QLabel* patternInfoDescText_ = nullptr;
    QLabel* magicCodeText_ = nullptr;
    QPushButton* copyCodeButton_ = nullptr;
};

}  // namespace mirevo
