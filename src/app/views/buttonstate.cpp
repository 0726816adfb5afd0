/*
 * Reads and writes a button's on/off state, going through the three-valued check state for check
 * boxes; a null button is ignored or reads as off.
 */
#include "app/views/buttonstate.h"

#include <QAbstractButton>
#include <QCheckBox>

namespace mirevo {

void ButtonState::setSwitchToState(QAbstractButton* button, bool on) {
    if (!button) return;
    if (!button->isCheckable()) button->setCheckable(true);
    if (auto* box = qobject_cast<QCheckBox*>(button)) {
        box->setCheckState(on ? Qt::Checked : Qt::Unchecked);
        return;
    }
    button->setChecked(on);
}

bool ButtonState::stateOfSwitch(const QAbstractButton* button) {
    if (!button) return false;
    // isChecked() is also true for a partly checked box, so the check state is compared instead.
    if (auto* box = qobject_cast<const QCheckBox*>(button)) return box->checkState() == Qt::Checked;
    return button->isChecked();
}

}  // namespace mirevo
