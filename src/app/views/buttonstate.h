#pragma once

class QAbstractButton;

namespace mirevo {

// On/off state of check-able buttons; a partly checked box reads as off.
class ButtonState {
public:
    static void setSwitchToState(QAbstractButton* button, bool on);
    static bool stateOfSwitch(const QAbstractButton* button);
};

}  // namespace mirevo
