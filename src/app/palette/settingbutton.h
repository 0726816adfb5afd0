#pragma once
#include <QToolButton>

namespace mirevo {

// A palette cell's button. It stays checked while its setting's popover is open, but to a screen
// reader it is a button that opens a popup, named after its setting, described by its value.
class SettingButton : public QToolButton {
    Q_OBJECT
public:
    explicit SettingButton(QWidget* parent = nullptr);
};

}  // namespace mirevo
