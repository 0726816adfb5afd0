/*
 * Registers the button role for this class's meta-object whenever a button is constructed.
 */
#include "app/palette/settingbutton.h"

#include "app/views/accessiblewidget.h"

namespace mirevo {

SettingButton::SettingButton(QWidget* parent) : QToolButton(parent) {
    AccessibleWidget::registerRole(staticMetaObject, QAccessible::Button, true);
}

}  // namespace mirevo
