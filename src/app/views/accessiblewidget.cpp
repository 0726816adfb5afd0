/*
 * Keeps one table of widget classes with the role each should be read with, and answers Qt's
 * requests for an accessible interface from it. registerRole adds entries and installs
 * makeInterface as a factory, which Qt then calls for objects it needs described. A match yields
 * an AccessibleWidget, which layers pop-up state and a press action over Qt's defaults. The table
 * is shared and has no lock.
 */
#include "app/views/accessiblewidget.h"

#include <vector>

#include <QAbstractButton>
#include <QMetaObject>
#include <QWidget>

namespace mirevo {

namespace {
struct RegisteredRole {
    const QMetaObject* type;
    QAccessible::Role role;
    bool hasPopup;
};

std::vector<RegisteredRole>& registeredRoles() {
    static std::vector<RegisteredRole> roles;
    return roles;
}

QAccessibleInterface* makeInterface(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget) return nullptr;
    for (const RegisteredRole& entry : registeredRoles()) {
        // Qt asks once per class up the chain; answering only for the exact class keeps a
        // subclass's own interface, if Qt has one, in charge.
        if (widget->metaObject() == entry.type &&
            className == QLatin1String(entry.type->className())) {
            return new AccessibleWidget(widget, entry.role, entry.hasPopup);
        }
    }
    // Null leaves the object to Qt's other factories and its default interface.
    return nullptr;
}
}  // namespace

AccessibleWidget::AccessibleWidget(QWidget* widget, QAccessible::Role role, bool hasPopup)
    : QAccessibleWidget(widget, role), hasPopup_(hasPopup) {}

void AccessibleWidget::registerRole(const QMetaObject& type, QAccessible::Role role,
                                    bool hasPopup) {
    auto& roles = registeredRoles();
    // The table is empty only before the first registration, so the factory is installed once.
    if (roles.empty()) QAccessible::installFactory(&makeInterface);
    for (const RegisteredRole& entry : roles) {
        // The first registration of a class wins; a later one with another role changes nothing.
        if (entry.type == &type) return;
    }
    roles.push_back({&type, role, hasPopup});
}

QAccessible::State AccessibleWidget::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    if (hasPopup_) s.hasPopup = true;
    if (auto* button = qobject_cast<QAbstractButton*>(widget())) {
        s.pressed = button->isDown();
        // A popup button stays checked while its popup is open.
        if (hasPopup_) s.expanded = button->isChecked();
    }
    return s;
}

// indexOfMethod returns -1 without an invokable activate() that takes no arguments, so such a
// widget offers a press only if it is a button.
bool AccessibleWidget::canPress() const {
    return widget()->isEnabled() && (qobject_cast<QAbstractButton*>(widget()) ||
                                     widget()->metaObject()->indexOfMethod("activate()") >= 0);
}

QStringList AccessibleWidget::actionNames() const {
    QStringList names = QAccessibleWidget::actionNames();
    if (canPress()) names.prepend(pressAction());
    return names;
}

void AccessibleWidget::doAction(const QString& actionName) {
    if (actionName != pressAction() || !canPress()) {
        QAccessibleWidget::doAction(actionName);
        return;
    }
    if (auto* button = qobject_cast<QAbstractButton*>(widget())) {
        button->click();
    } else {
        QMetaObject::invokeMethod(widget(), "activate");
    }
}

}  // namespace mirevo
