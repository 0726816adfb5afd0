#pragma once
#include <QAccessible>
#include <QAccessibleWidget>

struct QMetaObject;

namespace mirevo {

// What a screen reader is told about widgets whose Qt default reads wrong: a palette cell's
// button is checkable only to show its open popover, and Qt would announce it as a check box;
// the preview is a picture, not an unnamed client area. Registered classes get their role, a
// press action (a button's click, or the widget's invokable activate() if it has one) and
// "has popup".
class AccessibleWidget : public QAccessibleWidget {
public:
    AccessibleWidget(QWidget* widget, QAccessible::Role role, bool hasPopup);

    // Widgets of `type` (exactly, not its subclasses) read with `role` from now on. Call before
    // the first widget of the type is shown; main thread only.
    static void registerRole(const QMetaObject& type, QAccessible::Role role, bool hasPopup);

    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    bool canPress() const;

    bool hasPopup_;
};

}  // namespace mirevo
