#pragma once

class QAbstractButton;

// On/off state of check-able buttons; a partly checked box reads as off.
class OmXControl_Extras {
public:
    static void setSwitchToState(QAbstractButton* button, bool on);
    static bool stateOfSwitch(const QAbstractButton* button);
};
